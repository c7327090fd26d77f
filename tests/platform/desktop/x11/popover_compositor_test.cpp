// The popover's window with a compositing manager and without: real rounded corners with a soft
// edge in a window with alpha, or the plain border in a window the server cuts to its outline.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/desktop/x11/compositor.h"
#include "platform/desktop/x11/screenshot.h"
#include "platform/desktop/x11/status_items.h"
#include "tests/platform/desktop/x11/plain_popover.h"
#include "tests/platform/desktop/x11/window_with_a_target.h"
#include "tests/support/required_program.h"

using namespace mac;

namespace {

struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// What the screen shows at (X, Y).
Rgb screenPixel(x11::Connection& connection, double x, double y) {
  cairo_surface_t* shot = x11::captureScreen(connection, {x, y, 1, 1});
  if (!shot) return {-1, -1, -1};
  const std::uint32_t pixel =
      *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(shot));
  cairo_surface_destroy(shot);
  return {int(pixel >> 16 & 0xff), int(pixel >> 8 & 0xff), int(pixel & 0xff)};
}

void showsThePopover(bool compositor) {
  WindowWithATarget desktop(NSMakeRect(100, 300, 200, 100));
  ASSERT_NE(desktop.host, nullptr);
  x11::Connection& connection = x11::Host::current().connection();
  if (compositor) {
    requireProgram("xcompmgr");
    desktop.session.startClient({"xcompmgr"});
    ASSERT_TRUE(desktop.session.waitUntil([&] { return x11::compositorRunning(connection); }));
  }
  EXPECT_EQ(x11::compositorRunning(connection), compositor);
  // The content opens at (90, 478), 100 × 80, under the target; its arrow points up at it.
  const x11::Rect content{90, 478, 100, 80};
  auto popover = makePlainPopover();
  popover->showRelativeToRect(NSMakeRect(0, 0, 40, 20), desktop.target, NSRectEdge::MinY);
  const Rgb grey{238, 238, 238};  // the popover's background
  ASSERT_TRUE(desktop.runUntil(
      [&] { return screenPixel(connection, content.x + 50, content.y + 40) == grey; }));
  EXPECT_EQ(desktop::popoverFrame(), content);

  // What the screen shows where nothing of the app's is, against what it shows in the window's
  // top left corner (outside the content's rounded corner, past the soft edge) and 2 pixels left
  // of the content's edge (the soft edge, when there is one).
  const Rgb desktopAlone = screenPixel(connection, content.x - 40, content.y + 40);
  const x11::Point windowCorner = compositor ? x11::Point{content.x - 5, content.y - 13}
                                             : x11::Point{content.x + 1, content.y + 1};
  EXPECT_EQ(screenPixel(connection, windowCorner.x, windowCorner.y), desktopAlone);
  const Rgb beside = screenPixel(connection, content.x - 2, content.y + 40);
  if (compositor) {
    // The soft edge shades what is under it, a little.
    EXPECT_LT(beside.red, desktopAlone.red);
    EXPECT_GT(beside.red, desktopAlone.red - 40);
  } else {
    EXPECT_EQ(beside, desktopAlone);
  }
  popover->performClose(nullptr);
}

TEST(PopoverUnderACompositor, HasRoundedCornersWithASoftEdgeInAWindowWithAlpha) {
  showsThePopover(true);
}

TEST(PopoverUnderACompositor, WithoutOneIsCutToItsOutline) {
  showsThePopover(false);
}

}  // namespace
