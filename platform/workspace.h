#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/error.h"
#include "platform/notification_center.h"
#include "platform/running_application.h"
#include "platform/screen.h"
#include "platform/url.h"
#include "platform/value.h"

namespace mac {

inline constexpr const char* NSWorkspaceActiveSpaceDidChangeNotification =
    "NSWorkspaceActiveSpaceDidChangeNotification";

// Desktop-picture options: keys of NSWorkspaceDesktopImageOptionKey to their values.
using NSWorkspaceDesktopImageOptions = Value::Dictionary;

class NSWorkspace : public NSObject {
 public:
  static std::shared_ptr<NSWorkspace> sharedWorkspace();

  // The workspace's own notification centre (spaces and the like).
  virtual std::shared_ptr<NSNotificationCenter> notificationCenter() = 0;
  virtual std::vector<std::shared_ptr<NSRunningApplication>> runningApplications() = 0;
  virtual std::optional<NSURL> desktopImageURLForScreen(
      const std::shared_ptr<NSScreen>& screen) = 0;
  virtual std::optional<NSWorkspaceDesktopImageOptions> desktopImageOptionsForScreen(
      const std::shared_ptr<NSScreen>& screen) = 0;
  // Nothing on success, else the error.
  virtual std::shared_ptr<NSError> setDesktopImageURL(
      const NSURL& url, const std::shared_ptr<NSScreen>& screen,
      const NSWorkspaceDesktopImageOptions& options) = 0;
};

}  // namespace mac
