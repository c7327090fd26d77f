/*
 * Checks the arithmetic that places a window beside an anchor and picks the monitor a rectangle
 * belongs to. Both work on plain rectangles, so no X server is needed.
 */
#include "platform/desktop/x11/placement.h"

#include <gtest/gtest.h>

using x11::Rect;
using x11::Side;

// The window is centred on its anchor along the asked side: under the icon at 600, 24 wide, x is
// 612 - 130 = 482. It is then pushed inside the monitor, and goes to the opposite side where the
// asked one lacks room. In the last row 1140 + 260 passes 1280, so it goes left to 1100 - 260 =
// 840, and its y of 588 is pulled up to 800 - 244 = 556.
TEST(X11Placement, AWindowOpensAgainstItsAnchorInsideTheMonitor) {
  const Rect monitor{0, 0, 1280, 800};
  struct Case {
    const char* where;
    Rect anchor;
    Side side;
    Rect expected;
  } cases[] = {
      {"under a tray icon in the middle", {600, 0, 24, 24}, Side::Below, {482, 24, 260, 244}},
      {"at the right edge: pushed left", {1250, 0, 24, 24}, Side::Below, {1020, 24, 260, 244}},
      {"at the left edge: pushed right", {4, 0, 24, 24}, Side::Below, {0, 24, 260, 244}},
      {"in a tray at the bottom: above", {600, 776, 24, 24}, Side::Below, {482, 532, 260, 244}},
      {"above a button", {600, 400, 40, 20}, Side::Above, {490, 156, 260, 244}},
      {"above a button at the top: below", {600, 100, 40, 20}, Side::Above, {490, 120, 260, 244}},
      {"left of a button", {600, 400, 40, 20}, Side::Left, {340, 288, 260, 244}},
      {"left of a button at the left edge: right",
       {100, 400, 40, 20},
       Side::Left,
       {140, 288, 260, 244}},
      {"right of a button", {600, 400, 40, 20}, Side::Right, {640, 288, 260, 244}},
      {"right of a button at the right edge: left",
       {1100, 700, 40, 20},
       Side::Right,
       {840, 556, 260, 244}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(x11::placeBeside(c.anchor, 260, 244, c.side, monitor), c.expected) << c.where;
  // Fitting on neither side, where asked.
  EXPECT_EQ(x11::placeBeside({600, 100, 40, 20}, 260, 244, Side::Above, {0, 0, 1280, 300}),
            (Rect{490, -144, 260, 244}));
  // On a second monitor, inside that one.
  EXPECT_EQ(x11::placeBeside({2540, 0, 24, 24}, 260, 244, Side::Below, {1280, 0, 1280, 1024}),
            (Rect{2300, 24, 260, 244}));
}

TEST(X11Placement, TheMonitorHoldingARectIsTheOneUnderItsMiddle) {
  std::vector<Rect> monitors{{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
  // The middle is at x = 1270 + 12 = 1282, past the border at 1280, though the left edge lies on
  // the first monitor.
  EXPECT_EQ(x11::monitorHolding({1270, 0, 24, 24}, monitors), monitors[1]);  // mostly right
  EXPECT_EQ(x11::monitorHolding({100, 100, 10, 10}, monitors), monitors[0]);
  EXPECT_EQ(x11::monitorHolding({5000, 5000, 10, 10}, monitors), monitors[0]);  // off all: first
}
