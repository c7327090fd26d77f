/*
 * Checks the monitor list and the refresh rate read from a virtual X server whose screen size the
 * test chooses.
 */
#include "platform/desktop/x11/monitors.h"

#include <gtest/gtest.h>

#include "tests/support/desktop_session.h"

using x11::Rect;

TEST(X11Monitors, AServerWithOneScreenHasOneMonitorThatIsTheFirst) {
  DesktopSession session({.windowManager = false, .tray = false, .width = 1024, .height = 768});
  auto connection = x11::openConnection(session.display().c_str());
  auto monitors = x11::monitors(*connection);
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].frame, (Rect{0, 0, 1024, 768}));
}

// With no mode timings there is nothing to compute a rate from, so 60 has to come as the fallback.
TEST(X11Monitors, AVirtualServerWithoutModeTimingsAnimatesAtSixtyFrames) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto connection = x11::openConnection(session.display().c_str());
  EXPECT_EQ(x11::refreshRate(*connection), 60);
}
