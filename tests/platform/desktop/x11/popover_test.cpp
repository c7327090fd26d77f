/*
 * Shows a plain popover against a target view in a real X window and checks where it lands and
 * when it closes. Both tests start it with showRelativeToRect and then run the event loop until
 * popoverFrame() has a value, because the window appears only as events are handled. Expected
 * frames are in X coordinates, with y going down, while the rectangles passed in are in the
 * target's own, with y going up.
 */
#include "platform/popover.h"

#include <gtest/gtest.h>

#include "platform/carbon_keys.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/status_items.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "tests/platform/desktop/x11/plain_popover.h"
#include "tests/platform/desktop/x11/window_with_a_target.h"

using namespace mac;
using x11::Rect;

TEST(DesktopPopover, OpensAgainstTheEdgeOfTheRectangleItIsShownAt) {
  // On a 1280 × 800 monitor the window's content is at (100, 400) in X; the target at
  // (120, 450), 40 × 20. The popover's content opens the arrow's length (8) from it.
  WindowWithATarget desktop(NSMakeRect(100, 300, 200, 100));
  ASSERT_NE(desktop.host, nullptr);
  // The window's own place on screen has to be known first, since the expected frames build on it.
  ASSERT_TRUE(
      desktop.runUntil([&] { return desktop::windowFrameOnScreen(*desktop.window).has_value(); }));
  auto popover = makePlainPopover();
  struct Case {
    const char* edge;
    NSRect rect;
    NSRectEdge side;
    Rect expected;
  } cases[] = {
      {"below", NSMakeRect(0, 0, 40, 20), NSRectEdge::MinY, {90, 478, 100, 80}},
      {"above", NSMakeRect(0, 0, 40, 20), NSRectEdge::MaxY, {90, 362, 100, 80}},
      {"right", NSMakeRect(0, 0, 40, 20), NSRectEdge::MaxX, {168, 420, 100, 80}},
      {"left", NSMakeRect(0, 0, 40, 20), NSRectEdge::MinX, {12, 420, 100, 80}},
      // At X 10, left of it would leave the monitor: it opens on the right.
      {"left near the monitor's edge, flipped",
       NSMakeRect(-110, 0, 40, 20),
       NSRectEdge::MinX,
       {58, 420, 100, 80}},
      {"right of the target's right half",
       NSMakeRect(20, 0, 20, 20),
       NSRectEdge::MaxX,
       {168, 420, 100, 80}},
      {"below its lower half", NSMakeRect(0, 0, 40, 10), NSRectEdge::MinY, {90, 478, 100, 80}},
      {"above its lower half", NSMakeRect(0, 0, 40, 10), NSRectEdge::MaxY, {90, 372, 100, 80}},
  };
  // One popover serves all the cases, so each waits until the frame is gone; otherwise the next
  // could read the old one. For "below", x is 120 + 20 - 50 = 90 and y is 470 + 8 = 478.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    popover->showRelativeToRect(c.rect, desktop.target, c.side);
    ASSERT_TRUE(desktop.runUntil([] { return desktop::popoverFrame().has_value(); }));
    EXPECT_EQ(desktop::popoverFrame(), c.expected);
    popover->performClose(nullptr);
    ASSERT_TRUE(desktop.runUntil([] { return !desktop::popoverFrame(); }));
  }
}

TEST(DesktopPopover, EscapeClosesItOnceAClickHasGivenItTheKeyboard) {
  WindowWithATarget desktop(NSMakeRect(100, 300, 200, 100));
  ASSERT_NE(desktop.host, nullptr);
  auto popover = makePlainPopover();
  popover->showRelativeToRect(NSMakeRect(0, 0, 40, 20), desktop.target, NSRectEdge::MinY);
  ASSERT_TRUE(desktop.runUntil([] { return desktop::popoverFrame().has_value(); }));
  x11::Connection& connection = x11::Host::current().connection();
  // The condition is never true, so this runs the loop for the full 300 ms: the first Escape
  // should change nothing, which leaves no state to wait for.
  const auto settle = [] {
    desktop::runLoopUntil([] { return false; },
                          desktop::Clock::now() + std::chrono::milliseconds(300));
  };
  const auto escape = [&] {
    ASSERT_TRUE(x11::typeKeyCombination(connection, kVK_Escape, 0));
    x11::sync(connection);
    settle();
  };
  // Shown, it leaves the keyboard where it was.
  escape();
  EXPECT_TRUE(popover->isShown());

  const Rect frame = *desktop::popoverFrame();
  ASSERT_TRUE(x11::clickAt(connection, {frame.x + 10, frame.y + 10}, x11::MouseButton::Left));
  x11::sync(connection);
  settle();
  escape();
  EXPECT_FALSE(popover->isShown());
}
