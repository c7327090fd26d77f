/*
 * Reads monitor frames through NSScreen from a real X display, before and after a second monitor
 * is added to it.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/desktop/host.h"
#include "tests/support/desktop_session.h"

namespace {

std::vector<mac::NSRect> frames() {
  std::vector<mac::NSRect> result;
  for (const auto& screen : mac::NSScreen::screens()) result.push_back(screen->frame());
  return result;
}

void expectFrame(const mac::NSRect& frame, double x, double y, double width, double height) {
  EXPECT_EQ(frame.origin.x, x);
  EXPECT_EQ(frame.origin.y, y);
  EXPECT_EQ(frame.size.width, width);
  EXPECT_EQ(frame.size.height, height);
}

}  // namespace

TEST(DesktopScreen, TheDisplaysMonitorsInTheMacsCoordinates) {
  DesktopSession session({.windowManager = false, .tray = false});
  // Declared after the session, so the host is destroyed first, while its display still exists.
  auto host = desktop::Host::open(session.display().c_str());
  auto screens = mac::NSScreen::screens();
  ASSERT_EQ(screens.size(), 1u);
  expectFrame(screens[0]->frame(), 0, 0, 1280, 800);
  EXPECT_EQ(screens[0]->backingScaleFactor(), 1);

  // A lower monitor whose top is level with the first's: y goes up from the first's bottom.
  session.addMonitor("right", 640, 0, 640, 600);
  // The screens are asked for again, because the earlier list was taken before the monitor was
  // added. The new y is 800 - (0 + 600) = 200.
  auto both = frames();
  ASSERT_EQ(both.size(), 2u);
  expectFrame(both[0], 0, 0, 1280, 800);
  expectFrame(both[1], 640, 200, 640, 600);
}
