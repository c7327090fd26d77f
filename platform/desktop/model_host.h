#pragma once

#include "platform/model/seam_host.h"

namespace desktop {

// What the object model needs of the Linux desktop. Each entry is defined beside the part of the
// host it belongs to: the timers with the run loop, the menu with the status bar, and so on.
class ModelHost final : public ::model::SeamHost {
 public:
  ::model::DefaultsStore& appDefaultsStore() override;
  ::model::EventHandlers& appEventHandlers() override;
  void scheduleTimer(const std::shared_ptr<mac::NSTimer>& timer, double interval,
                     std::function<void()> fire) override;
  void cancelTimer(mac::NSTimer& timer) override;
  void noteAnimatableChange(mac::NSObject& target, const std::string& property,
                            ::model::AnimatedValue from) override;
  void enterAnimator() override;
  void leaveAnimator() override;
  void popUpStatusItemMenu(mac::NSStatusBarButton& button,
                           const std::shared_ptr<mac::NSMenu>& menu) override;
  std::optional<mac::NSURL> runOpenPanel(mac::NSOpenPanel& panel) override;
  mac::LSSharedFileListRef makeSessionLoginItems() override;
  std::optional<mac::NSURL> resolveLoginItem(const mac::LSSharedFileListItemRef& item) override;
};

// The one contract of the process, which the host installs when it starts.
ModelHost& modelHost();

}  // namespace desktop
