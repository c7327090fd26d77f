#pragma once

#include <memory>

#include "platform/bundle.h"
#include "platform/ns_object.h"

namespace mac {

// The software-update framework, through the five operations the app uses.
class SoftwareUpdater : public NSObject {
 public:
  // An updater for the bundle, or nullptr when the framework cannot make one.
  static std::shared_ptr<SoftwareUpdater> updaterForBundle(const std::shared_ptr<NSBundle>& bundle);
  void setAutomaticallyChecksForUpdates(bool checks);
  void setAutomaticallyDownloadsUpdates(bool downloads);
  void checkForUpdatesInBackground();
  // On the user's request: the framework shows its own window with the outcome.
  void checkForUpdates(const Id& sender);
};

}  // namespace mac
