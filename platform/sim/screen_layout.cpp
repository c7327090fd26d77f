/*
 * Computes where the menu bar, status item, views and popover lie in global coordinates, with y
 * growing upwards. Nothing is stored: each call starts from the current screens, windows and
 * anchors. globalRectOfView and popoverFrame call each other, since a view in the popover needs
 * the popover's frame, which needs its anchor view's rectangle. This relies on the anchor lying
 * outside the popover's own content.
 */
#include "platform/sim/screen_layout.h"

#include <algorithm>

#include "platform/sim/displays.h"
#include "platform/sim/popover.h"
#include "platform/sim/status_items.h"
#include "platform/sim/world.h"
#include "platform/view_controller.h"
#include "platform/window.h"

using namespace mac;

namespace sim {
namespace {

// The system's items right of the app's status items: Control Center and the clock.
constexpr double kSystemMenuItemsWidth = 116;
// Room kept between a popover and the edges of its screen.
constexpr double kScreenMargin = 8;

double maxX(NSRect rect) {
  return rect.origin.x + rect.size.width;
}
double maxY(NSRect rect) {
  return rect.origin.y + rect.size.height;
}

// Centers the popover on the anchor along the given edge and leaves the arrow's length between
// them. For MinY or MaxY, an anchor at x 100 and 20 wide has its middle at 110, so a popover 200
// wide starts at x 10.
NSRect placeBeside(NSRect anchor, NSSize size, NSRectEdge edge) {
  const double midX = anchor.origin.x + anchor.size.width / 2;
  const double midY = anchor.origin.y + anchor.size.height / 2;
  switch (edge) {
    case NSRectEdge::MinY:
      return NSMakeRect(midX - size.width / 2, anchor.origin.y - kPopoverArrowLength - size.height,
                        size.width, size.height);
    case NSRectEdge::MaxY:
      return NSMakeRect(midX - size.width / 2, maxY(anchor) + kPopoverArrowLength, size.width,
                        size.height);
    case NSRectEdge::MinX:
      return NSMakeRect(anchor.origin.x - kPopoverArrowLength - size.width, midY - size.height / 2,
                        size.width, size.height);
    case NSRectEdge::MaxX:
      break;
  }
  return NSMakeRect(maxX(anchor) + kPopoverArrowLength, midY - size.height / 2, size.width,
                    size.height);
}

}  // namespace

NSRect menuBarFrame(const NSScreen& screen) {
  const NSRect frame = screen.frame();
  return NSMakeRect(frame.origin.x, maxY(frame) - kMenuBarHeight, frame.size.width, kMenuBarHeight);
}

// On a screen at x 0 that is 1440 wide, this starts at 1440 - 116 = 1324.
NSRect systemMenuItemsFrame(const NSScreen& screen) {
  const NSRect bar = menuBarFrame(screen);
  return NSMakeRect(maxX(bar) - kSystemMenuItemsWidth, bar.origin.y, kSystemMenuItemsWidth,
                    bar.size.height);
}

std::optional<NSRect> statusItemFrame(World& world) {
  auto item = appStatusItem(world);
  const auto& screens = world.displays().windowServer().screens();
  if (!item || !item->button() || screens.empty()) return std::nullopt;
  // The item is placed on the first screen only, its right edge touching the system's items: with
  // those at 1324, a button 30 wide starts at 1294.
  const NSRect system = systemMenuItemsFrame(*screens.front());
  const NSSize size = item->button()->frame().size;
  return NSMakeRect(system.origin.x - size.width, system.origin.y, size.width, size.height);
}

std::optional<NSRect> globalRectOfView(World& world, const NSView& view, NSRect rect) {
  const NSView* root = &view;
  // Adds each view's origin while climbing, but not the topmost view's, as the frame found below
  // takes its place. A rect at x 5 in a subview at x 10 becomes 15; a window at 300 makes it 315.
  for (auto parent = view.superview(); parent; parent = parent->superview()) {
    rect.origin.x += root->frame().origin.x;
    rect.origin.y += root->frame().origin.y;
    root = parent.get();
  }
  std::optional<NSRect> rootFrame;
  auto item = appStatusItem(world);
  NSPopover* popover = appPopover(world);
  auto popoverContent = popover ? popover->contentViewController() : nullptr;
  // The status button and the popover's content are tried before the window. A root that matches
  // none of them, or sits in a hidden window, has no global place.
  if (item && item->button().get() == root) {
    rootFrame = statusItemFrame(world);
  } else if (popoverContent && popoverContent->isViewLoaded() &&
             popoverContent->view().get() == root) {
    rootFrame = popoverFrame(world);
  } else if (auto window = root->window(); window && window->isVisible()) {
    rootFrame = window->frame();
  }
  if (!rootFrame) return std::nullopt;
  rect.origin.x += rootFrame->origin.x;
  rect.origin.y += rootFrame->origin.y;
  return rect;
}

std::optional<NSRect> popoverFrame(World& world) {
  NSPopover* popover = appPopover(world);
  if (!popover || !popover->contentViewController()) return std::nullopt;
  auto anchor = popoverAnchor(world, *popover);
  auto view = anchor ? anchor->view.lock() : nullptr;
  if (!view || !popover->contentViewController()->isViewLoaded()) return std::nullopt;
  auto anchorRect = globalRectOfView(world, *view, anchor->rect);
  if (!anchorRect) return std::nullopt;
  const NSSize size = popover->contentViewController()->view()->frame().size;
  NSRect frame = placeBeside(*anchorRect, size, anchor->edge);
  const WindowServer& server = world.displays().windowServer();
  // The anchor picks the screen, not the popover's own frame. Without a screen the frame stays as
  // placed.
  if (auto index = server.screenIndexOf(*anchorRect)) {
    const NSRect screen = server.screens()[*index]->frame();
    // Only x is kept on the screen: on one from 0 to 1440, a popover 400 wide stays between 8 and
    // 1032. The max is for a popover too wide to fit, as std::clamp needs its upper bound not
    // below the lower.
    frame.origin.x = std::clamp(
        frame.origin.x, screen.origin.x + kScreenMargin,
        std::max(screen.origin.x + kScreenMargin, maxX(screen) - kScreenMargin - size.width));
  }
  return frame;
}

}  // namespace sim
