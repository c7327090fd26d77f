// Temporary stand-in until the simulated workspace lands: only the running applications are
// real here; everything else answers empty. Delete this file when the workspace service is merged.
#include "platform/sim/running_apps.h"
#include "platform/workspace.h"

namespace {

class RunningApplicationsWorkspace : public NSWorkspace {
 public:
  std::shared_ptr<NSNotificationCenter> notificationCenter() override { return nullptr; }
  std::vector<std::shared_ptr<NSRunningApplication>> runningApplications() override {
    return sim::runningApplicationsOfWorld();
  }
  std::optional<NSURL> desktopImageURLForScreen(const std::shared_ptr<NSScreen>&) override {
    return std::nullopt;
  }
  std::optional<NSWorkspaceDesktopImageOptions> desktopImageOptionsForScreen(
      const std::shared_ptr<NSScreen>&) override {
    return std::nullopt;
  }
  std::shared_ptr<NSError> setDesktopImageURL(const NSURL&, const std::shared_ptr<NSScreen>&,
                                              const NSWorkspaceDesktopImageOptions&) override {
    return nullptr;
  }
};

}  // namespace

std::shared_ptr<NSWorkspace> NSWorkspace::sharedWorkspace() {
  return std::make_shared<RunningApplicationsWorkspace>();
}
