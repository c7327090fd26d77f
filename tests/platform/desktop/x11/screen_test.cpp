/*
 * Checks that the monitors of an X display appear as screens in coordinates whose y goes up from
 * the first monitor's bottom, and that changes are announced. The first test compares frames
 * before and after a monitor is added. The second registers listeners, starts the watch, and then
 * causes one change at a time, running the host's loop until the matching notification has been
 * counted.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/screen_watch.h"
#include "platform/desktop/x11/window_properties.h"
#include "platform/notification_center.h"
#include "platform/workspace.h"
#include "tests/support/desktop_session.h"

namespace {

std::vector<mac::NSRect> frames() {
  std::vector<mac::NSRect> result;
  for (const auto& screen : mac::NSScreen::screens()) result.push_back(screen->frame());
  return result;
}

// Compares exactly: the values are whole pixels, so no rounding is expected.
void expectFrame(const mac::NSRect& frame, double x, double y, double width, double height) {
  EXPECT_EQ(frame.origin.x, x);
  EXPECT_EQ(frame.origin.y, y);
  EXPECT_EQ(frame.size.width, width);
  EXPECT_EQ(frame.size.height, height);
}

}  // namespace

TEST(DesktopScreen, TheDisplaysMonitorsInTheMacsCoordinates) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto host = x11::Host::open(session.display().c_str());
  auto screens = mac::NSScreen::screens();
  ASSERT_EQ(screens.size(), 1u);
  expectFrame(screens[0]->frame(), 0, 0, 1280, 800);
  EXPECT_EQ(screens[0]->backingScaleFactor(), 1);

  // A lower monitor whose top is level with the first's: y goes up from the first's bottom.
  session.addMonitor("right", 640, 0, 640, 600);
  // No event loop runs between adding the monitor and this call, so the new list has to be there
  // without one.
  auto both = frames();
  ASSERT_EQ(both.size(), 2u);
  expectFrame(both[0], 0, 0, 1280, 800);
  // The monitor spans 0 to 600 in X, so its bottom lies 800 - 600 = 200 above the first's.
  expectFrame(both[1], 640, 200, 640, 600);
}

namespace {

// Counts the notifications of one name it observes.
class Listener : public mac::NSObject {
 public:
  // The name exposed here must match the selector given to addObserver.
  Listener() {
    exposeSelector("heard:", [this](const mac::Id& argument) {
      objects.push_back(std::dynamic_pointer_cast<mac::NSNotification>(argument)->object());
    });
  }
  // The sender of each notification in order of arrival; the size serves as the count.
  std::vector<mac::Id> objects;
};

// Evaluates the condition before each turn of the loop and once more at the end, so it must bear
// being asked repeatedly.
bool runUntil(x11::Host& host, const std::function<bool()>& condition) {
  auto deadline = desktop::Clock::now() + std::chrono::seconds(10);
  while (!condition() && desktop::Clock::now() < deadline)
    desktop::runOnce(host.desktop().loop(), deadline);
  return condition();
}

}  // namespace

TEST(DesktopScreen, MonitorsAndWorkspacesComingAndGoingAreAnnouncedAsOnAMac) {
  DesktopSession session({.tray = false});
  auto host = x11::Host::open(session.display().c_str());
  ASSERT_NE(host, nullptr);
  auto screens = std::make_shared<Listener>();
  auto spaces = std::make_shared<Listener>();
  // The two notifications come from different centres: screen changes from the default one, space
  // changes from the workspace's own.
  mac::NSNotificationCenter::defaultCenter()->addObserver(
      screens, "heard:", mac::NSApplicationDidChangeScreenParametersNotification, nullptr);
  auto workspace = mac::NSWorkspace::sharedWorkspace();
  workspace->notificationCenter()->addObserver(
      spaces, "heard:", mac::NSWorkspaceActiveSpaceDidChangeNotification, nullptr);
  desktop::watchScreensAndSpaces();
  desktop::watchScreensAndSpaces();  // a second launch on the same host: still one watch

  session.addMonitor("right", 640, 0, 640, 600);
  // The count must be exactly 1, so a second watch that announced the same change again would show
  // up here or in the later counts.
  ASSERT_TRUE(runUntil(*host, [&] { return screens->objects.size() == 1; }));
  EXPECT_EQ(screens->objects[0], mac::NSApplication::sharedApplication());
  EXPECT_EQ(mac::NSScreen::screens().size(), 2u);  // the observer sees the new monitor
  session.removeMonitor("right");
  ASSERT_TRUE(runUntil(*host, [&] { return screens->objects.size() == 2; }));
  EXPECT_EQ(mac::NSScreen::screens().size(), 1u);

  // The workspace changes as a pager asks the window manager to.
  auto connection = x11::openConnection(session.display().c_str());
  // EWMH numbers desktops from 0, so 1 asks for the second.
  x11::sendRootMessage(*connection, connection->root, "_NET_CURRENT_DESKTOP", {1, 0, 0, 0, 0});
  x11::sync(*connection);
  ASSERT_TRUE(runUntil(*host, [&] { return spaces->objects.size() == 1; }));
  EXPECT_EQ(spaces->objects[0], workspace);
  // Still the two from adding and removing the monitor: switching workspace announced no screen
  // change.
  EXPECT_EQ(screens->objects.size(), 2u);
}
