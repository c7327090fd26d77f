/*
 * Changes the monitors or the workspace of a running session and checks what the callbacks of a
 * watch are told. They append to a local list while the pump dispatches the connection's events,
 * so the list grows only during a pump. After the expected entries, a further short pump shows
 * that no extra ones follow.
 */
#include "platform/desktop/x11/desktop_watch.h"

#include <gtest/gtest.h>

#include "platform/desktop/x11/window_properties.h"
#include "tests/platform/desktop/x11/event_pump.h"
#include "tests/platform/desktop/x11/x11_test_support.h"

using x11::Rect;

TEST(X11DesktopWatch, AddedAndRemovedMonitorsAreNotifiedAndTheFirstStaysFirst) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto connection = connectTo(session);
  auto initial = x11::monitors(*connection);
  ASSERT_EQ(initial.size(), 1u);
  EXPECT_EQ(initial[0].frame, (Rect{0, 0, 1280, 800}));

  // Declared before the watch, so it is destroyed after it and the callback never appends to a
  // dead list.
  std::vector<std::vector<x11::Monitor>> heard;
  auto watch = x11::watchDesktop(
      *connection, [&](const std::vector<x11::Monitor>& now) { heard.push_back(now); }, nullptr);

  // Covers the right half of the 1280 pixel wide screen: it starts at 640 and is 640 wide.
  session.addMonitor("right-half", 640, 0, 640, 800);  // no primary: leftmost first
  ASSERT_TRUE(pumpUntil(*connection, [&] { return heard.size() == 1; }));
  ASSERT_EQ(heard[0].size(), 2u);
  EXPECT_EQ(heard[0][0].name, initial[0].name);  // still first, though the server lists it last
  EXPECT_EQ(heard[0][1].name, "right-half");
  EXPECT_EQ(heard[0][1].frame, (Rect{640, 0, 640, 800}));

  session.removeMonitor("right-half");
  ASSERT_TRUE(pumpUntil(*connection, [&] { return heard.size() == 2; }));
  EXPECT_EQ(heard[1].size(), 1u);
  // The wait above ends at the first sign of the change; a duplicate that comes a little later
  // would show only here.
  pumpFor(*connection, std::chrono::milliseconds(100));
  EXPECT_EQ(heard.size(), 2u);  // one notification per change
}

TEST(X11DesktopWatch, AChangeOfWorkspaceIsNotifiedOnce) {
  DesktopSession session({.tray = false});
  auto connection = connectTo(session);
  // The session starts on workspace 0, so the request for 2 below is a real change.
  EXPECT_EQ(x11::currentWorkspace(*connection), 0);
  std::vector<long> heard;
  auto watch =
      x11::watchDesktop(*connection, nullptr, [&](long workspace) { heard.push_back(workspace); });

  // As a pager or a keyboard shortcut of the window manager asks for it.
  x11::sendRootMessage(*connection, connection->root, "_NET_CURRENT_DESKTOP", {2, 0, 0, 0, 0});
  ASSERT_TRUE(pumpUntil(*connection, [&] { return heard.size() == 1; }));
  EXPECT_EQ(heard[0], 2);
  // Workspace 2 is already shown, so this request must add nothing. If it were notified, the
  // second entry would be 2 and not the 0 asked for next.
  x11::sendRootMessage(*connection, connection->root, "_NET_CURRENT_DESKTOP", {2, 0, 0, 0, 0});
  x11::sendRootMessage(*connection, connection->root, "_NET_CURRENT_DESKTOP", {0, 0, 0, 0, 0});
  ASSERT_TRUE(pumpUntil(*connection, [&] { return heard.size() == 2; }));
  EXPECT_EQ(heard[1], 0);
  pumpFor(*connection, std::chrono::milliseconds(100));
  EXPECT_EQ(heard.size(), 2u);
}

TEST(X11DesktopWatch, WithoutAWindowManagerThereIsNoWorkspace) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto connection = connectTo(session);
  // Empty and not 0, since 0 is a real workspace, the first one.
  EXPECT_EQ(x11::currentWorkspace(*connection), std::nullopt);
}
