/*
 * Gives the app its shared workspace, backed by the simulated world: desktop pictures are read
 * from and set through the Dock, and running applications come from the world's list. The shared
 * object is reached through the running process's state, so sharedWorkspace needs a launched app,
 * or World::process() aborts.
 */
#include "platform/workspace.h"

#include "platform/sim/displays.h"
#include "platform/sim/dock.h"
#include "platform/sim/process.h"
#include "platform/sim/running_application.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

sim::Dock& dock() {
  return sim::World::current().displays().dock();
}

// The app's view of the workspace: the world's desktops and applications, and a notification
// centre of its own.
class SimWorkspace : public NSWorkspace {
 public:
  std::shared_ptr<NSNotificationCenter> notificationCenter() override { return center_; }

  std::vector<std::shared_ptr<NSRunningApplication>> runningApplications() override {
    return sim::runningApplicationsOfWorld();
  }

  std::optional<NSURL> desktopImageURLForScreen(const std::shared_ptr<NSScreen>& screen) override {
    const sim::Dock::Desktop* desktop = dock().desktopOf(screen.get());
    // A screen without a desktop and a desktop without a picture give the same answer, no URL. The
    // options below are still returned for a desktop without a picture.
    if (!desktop || dock().current(*desktop).picture.empty()) return std::nullopt;
    return NSURL::fileURLWithPath(dock().current(*desktop).picture);
  }

  std::optional<NSWorkspaceDesktopImageOptions> desktopImageOptionsForScreen(
      const std::shared_ptr<NSScreen>& screen) override {
    const sim::Dock::Desktop* desktop = dock().desktopOf(screen.get());
    if (!desktop) return std::nullopt;
    return dock().current(*desktop).options;
  }

  std::shared_ptr<NSError> setDesktopImageURL(
      const NSURL& url, const std::shared_ptr<NSScreen>& screen,
      const NSWorkspaceDesktopImageOptions& options) override {
    // Recorded before the Dock is asked, so the entry is there even if the Dock returns an error.
    sim::recordActivity("setDesktopImageURL " + url.path());
    return dock().setDesktopPicture(screen.get(), url.path(), options);
  }

 private:
  std::shared_ptr<NSNotificationCenter> center_ = std::make_shared<NSNotificationCenter>();
};

// A new state makes its own workspace, and with it a new notification centre without observers
// from an earlier one.
struct WorkspaceState {
  std::shared_ptr<NSWorkspace> shared = std::make_shared<SimWorkspace>();
};

}  // namespace

std::shared_ptr<NSWorkspace> NSWorkspace::sharedWorkspace() {
  return sim::World::current().process().state<WorkspaceState>().shared;
}
