#include "platform/desktop/x11/monitors.h"

#include <gtest/gtest.h>

#include "platform/desktop/x11/desktop_watch.h"
#include "tests/platform/desktop/event_pump.h"
#include "tests/support/desktop_session.h"

using x11::Point;
using x11::Rect;

TEST(X11Coordinates, FlipAroundTheFirstMonitorsBottomLeft) {
  const Rect first{0, 0, 1280, 800};
  struct Case {
    Rect x;
    Rect mac;
  } cases[] = {
      {{0, 0, 1280, 800}, {0, 0, 1280, 800}},          // the first monitor itself
      {{1100, 0, 24, 24}, {1100, 776, 24, 24}},        // a status item at the top right
      {{1280, 200, 1024, 600}, {1280, 0, 1024, 600}},  // a monitor to the right, bottoms level
      {{0, 800, 1280, 1024}, {0, -1024, 1280, 1024}},  // a monitor below the first
  };
  for (const auto& c : cases) {
    EXPECT_EQ(x11::toMacRect(c.x, first), c.mac);
    EXPECT_EQ(x11::toXRect(c.mac, first), c.x);
  }
  // The first monitor need not sit at the screen's origin.
  const Rect offset{1024, 100, 1280, 800};
  EXPECT_EQ(x11::toMacPoint({1024, 900}, offset), (Point{0, 0}));
  EXPECT_EQ(x11::toXPoint({10, 790}, offset), (Point{1034, 110}));
}

TEST(X11Monitors, AddedAndRemovedMonitorsAreNotifiedAndTheFirstStaysFirst) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto connection = x11::openConnection(session.display().c_str());
  ASSERT_NE(connection, nullptr);

  auto initial = x11::monitors(*connection);
  ASSERT_EQ(initial.size(), 1u);
  EXPECT_EQ(initial[0].frame, (Rect{0, 0, 1280, 800}));

  std::vector<std::vector<x11::Monitor>> heard;
  auto watch = x11::watchDesktop(
      *connection, [&](const std::vector<x11::Monitor>& now) { heard.push_back(now); }, nullptr);

  session.addMonitor("right-half", 640, 0, 640, 800);  // no primary: leftmost first
  ASSERT_TRUE(pumpUntil(*connection, [&] { return heard.size() == 1; }));
  ASSERT_EQ(heard[0].size(), 2u);
  EXPECT_EQ(heard[0][0].name, initial[0].name);  // still first, though the server lists it last
  EXPECT_EQ(heard[0][1].name, "right-half");
  EXPECT_EQ(heard[0][1].frame, (Rect{640, 0, 640, 800}));

  session.removeMonitor("right-half");
  ASSERT_TRUE(pumpUntil(*connection, [&] { return heard.size() == 2; }));
  EXPECT_EQ(heard[1].size(), 1u);
  pumpFor(*connection, std::chrono::milliseconds(100));
  EXPECT_EQ(heard.size(), 2u);  // one notification per change
}
