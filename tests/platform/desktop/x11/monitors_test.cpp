#include "platform/desktop/x11/monitors.h"

#include <gtest/gtest.h>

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

TEST(X11Monitors, AServerWithOneScreenHasOneMonitorThatIsTheFirst) {
  DesktopSession session({.windowManager = false, .tray = false, .width = 1024, .height = 768});
  auto connection = x11::openConnection(session.display().c_str());
  auto monitors = x11::monitors(*connection);
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].frame, (Rect{0, 0, 1024, 768}));
}

TEST(X11Monitors, AVirtualServerWithoutModeTimingsAnimatesAtSixtyFrames) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto connection = x11::openConnection(session.display().c_str());
  EXPECT_EQ(x11::refreshRate(*connection), 60);
}
