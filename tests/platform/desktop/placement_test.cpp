/*
 * Checks the x11 placement arithmetic on plain rectangles, with no display connection involved.
 */
#include "platform/desktop/x11/placement.h"

#include <gtest/gtest.h>

using x11::Rect;

TEST(X11Placement, APopoverOpensUnderItsAnchorInsideTheMonitor) {
  const Rect monitor{0, 0, 1280, 800};
  struct Case {
    const char* where;
    Rect anchor;
    Rect expected;
  } cases[] = {
      {"under a tray icon in the middle", {600, 0, 24, 24}, {482, 24, 260, 244}},
      {"at the right edge: pushed left", {1250, 0, 24, 24}, {1020, 24, 260, 244}},
      {"at the left edge: pushed right", {4, 0, 24, 24}, {0, 24, 260, 244}},
      {"in a tray at the bottom: above", {600, 776, 24, 24}, {482, 532, 260, 244}},
  };
  // Centred under the anchor: 600 + 12 - 130 = 482. At the right edge 1132 would end at 1392, so x
  // becomes 1280 - 260 = 1020. At the bottom 800 + 244 does not fit, so y is 776 - 244 = 532.
  for (const auto& c : cases)
    EXPECT_EQ(x11::placeBelow(c.anchor, 260, 244, monitor), c.expected) << c.where;
  // On a second monitor, inside that one.
  EXPECT_EQ(x11::placeBelow({2540, 0, 24, 24}, 260, 244, {1280, 0, 1280, 1024}),
            (Rect{2300, 24, 260, 244}));
}

TEST(X11Placement, TheMonitorHoldingARectIsTheOneUnderItsMiddle) {
  std::vector<Rect> monitors{{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
  // The middle is 1270 + 12 = 1282, past the border at 1280, although the left edge lies on the
  // first monitor.
  EXPECT_EQ(x11::monitorHolding({1270, 0, 24, 24}, monitors), monitors[1]);  // mostly right
  EXPECT_EQ(x11::monitorHolding({100, 100, 10, 10}, monitors), monitors[0]);
  EXPECT_EQ(x11::monitorHolding({5000, 5000, 10, 10}, monitors), monitors[0]);  // off all: first
}
