/*
 * Supplies the X display's monitors as screens in Mac coordinates and passes the display's changes
 * on as notifications. Screens are built from the current monitor list at each call, so there is
 * no stored list to refresh when a monitor changes. The watch carries no new frames to observers;
 * they get them by asking for the screens again.
 */
#include "platform/screen.h"

#include "platform/application.h"
#include "platform/desktop/host.h"
#include "platform/desktop/screen_watch.h"
#include "platform/desktop/x11/desktop_watch.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/notification_center.h"
#include "platform/workspace.h"

using namespace mac;

namespace {

// A monitor of the X display, in the Mac's coordinates: the first one's bottom left is the
// origin, y goes up. X draws one pixel per point.
class DesktopScreen : public NSScreen {
 public:
  explicit DesktopScreen(NSRect frame) : frame_(frame) {}
  NSRect frame() const override { return frame_; }
  double backingScaleFactor() const override { return 1; }

 private:
  NSRect frame_;
};

struct ScreenWatch {
  std::unique_ptr<x11::DesktopWatch> watch;
};

}  // namespace

void desktop::watchScreensAndSpaces() {
  auto& state = Host::current().state<ScreenWatch>();
  // A watch that is already there means that the callbacks are in place; a second one would post
  // each notification twice.
  if (state.watch) return;
  state.watch = x11::watchDesktop(
      Host::current().connection(),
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
  auto monitors = x11::monitors(desktop::Host::current().connection());
  // Needs at least one monitor in the list. Its frame is the reference for every conversion, its
  // own included, so a monitor to its left gets a negative x.
  const x11::Rect first = monitors.front().frame;
  std::vector<std::shared_ptr<NSScreen>> screens;
  for (const auto& monitor : monitors) {
    x11::Rect mac = x11::toMacRect(monitor.frame, first);
    screens.push_back(
        std::make_shared<DesktopScreen>(NSMakeRect(mac.x, mac.y, mac.width, mac.height)));
  }
  return screens;
}
