/*
 * Checks how a popover's window and arrow are derived from the content's rectangle and the
 * anchor's, both in screen coordinates, with no window opened.
 */
#include "platform/desktop/x11/popover_chrome.h"

#include <gtest/gtest.h>

using desktop::popoverChrome;
using x11::Rect;

// The popover's window: its content plus, toward an anchor above or below it, the arrow,
// whose tip points at the anchor's middle and keeps clear of the rounded corners.
TEST(DesktopPopoverChrome, TheArrowPointsAtTheAnchorFromTheSideItOpensOn) {
  // An arrow adds 8 to the window's height, above the content or below it. In "below" the anchor's
  // middle is 180 + 12 = 192, so arrowX is 192 - 100 = 92 from the window's left. The arrow stays
  // 20 from either end: at the right end 1267 - 1020 = 247 becomes 260 - 20 = 240, and at the left
  // end 5 becomes 20.
  struct Case {
    const char* name;
    Rect content;
    Rect anchor;
    bool arrow, arrowUp;
    Rect window;
    double contentTop, arrowX;
  } cases[] = {
      {"below", {100, 58, 200, 100}, {180, 26, 24, 24}, true, true, {100, 50, 200, 108}, 8, 92},
      {"above", {100, 300, 200, 100}, {150, 408, 20, 20}, true, false, {100, 300, 200, 108}, 0, 60},
      {"beside",
       {300, 100, 200, 100},
       {260, 120, 30, 20},
       false,
       false,
       {300, 100, 200, 100},
       0,
       0},
      {"anchor at the right end",
       {1020, 32, 260, 244},
       {1255, 0, 24, 24},
       true,
       true,
       {1020, 24, 260, 252},
       8,
       240},
      {"anchor at the left end",
       {0, 32, 260, 244},
       {0, 0, 10, 24},
       true,
       true,
       {0, 24, 260, 252},
       8,
       20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto chrome = popoverChrome(c.content, c.anchor);
    EXPECT_EQ(chrome.arrow, c.arrow);
    // Direction and position mean something only when there is an arrow.
    if (c.arrow) {
      EXPECT_EQ(chrome.arrowUp, c.arrowUp);
      EXPECT_DOUBLE_EQ(chrome.arrowX, c.arrowX);
    }
    EXPECT_EQ(chrome.window, c.window);
    EXPECT_EQ(chrome.contentOrigin.y, c.contentTop);
    EXPECT_EQ(chrome.content, (Rect{0, c.contentTop, c.content.width, c.content.height}));
  }
}
