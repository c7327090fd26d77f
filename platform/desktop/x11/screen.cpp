/*
 * Presents the X display's monitors as Mac screens, on request and through notifications.
 * NSScreen::screens builds a new list of unchanging DesktopScreen objects at each call, so one
 * that a caller keeps does not follow later changes. watchScreensAndSpaces turns changes of the X
 * desktop into notifications, on which observers can ask for the list again.
 */
#include "platform/screen.h"

#include "platform/application.h"
#include "platform/desktop/x11/desktop_watch.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/mac_coordinates.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/screen_points.h"
#include "platform/desktop/x11/screen_watch.h"
#include "platform/notification_center.h"
#include "platform/workspace.h"

using namespace mac;

namespace {

// A monitor of the X display, in the Mac's coordinates: the first one's bottom left is the
// origin, y goes up, in points: the desktop's scale of X pixels each.
class DesktopScreen : public NSScreen {
 public:
  DesktopScreen(NSRect frame, double scale) : frame_(frame), scale_(scale) {}
  NSRect frame() const override { return frame_; }
  double backingScaleFactor() const override { return scale_; }

 private:
  NSRect frame_;
  double scale_;
};

struct ScreenWatch {
  std::unique_ptr<x11::DesktopWatch> watch;
};

}  // namespace

void desktop::watchScreensAndSpaces() {
  auto& state = Host::current().state<ScreenWatch>();
  // The watch is kept in the host's state, so a second call on the same host finds it and no
  // change is posted twice.
  if (state.watch) return;
  state.watch = x11::watchDesktop(
      x11::Host::current().connection(),
      [](const std::vector<x11::Monitor>&) {
        NSNotificationCenter::defaultCenter()->postNotificationName(
            NSApplicationDidChangeScreenParametersNotification, NSApplication::sharedApplication());
      },
      [](long) {
        auto workspace = NSWorkspace::sharedWorkspace();
        workspace->notificationCenter()->postNotificationName(
            NSWorkspaceActiveSpaceDidChangeNotification, workspace);
      });
}

std::vector<std::shared_ptr<NSScreen>> NSScreen::screens() {
  const auto monitors = desktop::monitorFrames();
  // The list must not be empty: its first frame is the reference by which every frame, its own
  // included, becomes a Mac rectangle.
  const x11::Rect first = monitors.front();
  const double scale = x11::Host::current().connection().scale;
  std::vector<std::shared_ptr<NSScreen>> screens;
  for (const auto& monitor : monitors) {
    screens.push_back(std::make_shared<DesktopScreen>(x11::toMacRect(monitor, first), scale));
  }
  return screens;
}
