#include "platform/popover.h"

#include <algorithm>
#include <vector>

#include "platform/carbon_keys.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/host.h"
#include "platform/desktop/host_journal.h"
#include "platform/desktop/x11/app_windows.h"
#include "platform/desktop/x11/compositor.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/ewmh.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/key_press.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/placement.h"
#include "platform/desktop/x11/popover_chrome.h"
#include "platform/desktop/x11/screen_points.h"
#include "platform/desktop/x11/status_items.h"
#include "platform/event_modifier_flags.h"
#include "platform/model/application.h"
#include "platform/model/popover.h"
#include "platform/model/popover_keyboard.h"
#include "platform/view_controller.h"
#include "platform/window.h"
#include "render/focus_ring.h"

using namespace mac;

namespace {

// The app's popovers, in the order they were made.
struct PopoverState {
  std::vector<NSPopover*> popovers;
};

std::vector<NSPopover*>& popovers() {
  return desktop::Host::current().state<PopoverState>().popovers;
}

// RECT of VIEW (in the view's coordinates, y up) in X coordinates, when the view is in one of
// the app's windows.
std::optional<x11::Rect> onScreen(NSRect rect, const NSView& view) {
  const NSView* root = &view;
  while (auto superview = root->superview()) {
    rect.origin.x += root->frame().origin.x;
    rect.origin.y += root->frame().origin.y;
    root = superview.get();
  }
  auto window = view.window();
  if (!window || window->contentView().get() != root) return std::nullopt;
  const x11::Rect frame =
      desktop::windowFrameOnScreen(*window).value_or(desktop::toX(window->frame()));
  return x11::Rect{frame.x + rect.origin.x,
                   frame.y + frame.height - rect.origin.y - rect.size.height, rect.size.width,
                   rect.size.height};
}

// The side of the anchor the popover opens on: the Mac's edges are in y-up coordinates.
x11::Side sideOf(NSRectEdge edge) {
  switch (edge) {
    case NSRectEdge::MinX:
      return x11::Side::Left;
    case NSRectEdge::MaxX:
      return x11::Side::Right;
    case NSRectEdge::MaxY:
      return x11::Side::Above;
    case NSRectEdge::MinY:
      break;
  }
  return x11::Side::Below;
}

// The part of MONITOR the panels leave free (their struts), where the popover keeps out of
// them; the whole monitor when they leave none of it.
x11::Rect outOfThePanels(const x11::Rect& monitor) {
  auto area = desktop::workArea();
  if (!area) return monitor;
  const double left = std::max(monitor.x, area->x);
  const double top = std::max(monitor.y, area->y);
  const double right = std::min(monitor.x + monitor.width, area->x + area->width);
  const double bottom = std::min(monitor.y + monitor.height, area->y + area->height);
  if (right <= left || bottom <= top) return monitor;
  return {left, top, right - left, bottom - top};
}

// ANCHOR with the arrow's length added on both sides along SIDE's axis: the content opens that
// far from it, also when it flips to the other side.
x11::Rect withArrow(x11::Rect anchor, x11::Side side) {
  constexpr double kArrow = desktop::kPopoverArrowLength;
  if (side == x11::Side::Below || side == x11::Side::Above)
    return {anchor.x, anchor.y - kArrow, anchor.width, anchor.height + 2 * kArrow};
  return {anchor.x - kArrow, anchor.y, anchor.width + 2 * kArrow, anchor.height};
}

// Where a popover shown at EDGE of RECT of VIEW goes, its content and its window with the
// arrow: under the status button (as the desktop's tray menus open), else against that edge
// of the rectangle where the view is on screen, else under the top right corner of the first
// monitor.
desktop::PopoverChrome placePopover(NSRect rect, const NSView* view, NSRectEdge edge, NSSize size) {
  x11::Rect anchor;
  x11::Side side = x11::Side::Below;
  if (auto button = view ? desktop::statusButtonFrame(*view) : std::nullopt) {
    anchor = *button;
  } else if (auto shown = view ? onScreen(rect, *view) : std::nullopt) {
    anchor = *shown;
    side = sideOf(edge);
  } else {
    const x11::Rect first = desktop::firstMonitor();
    anchor = {first.x + first.width - 1, first.y, 1, 1};
  }
  const x11::Rect free = outOfThePanels(x11::monitorHolding(anchor, desktop::monitorFrames()));
  x11::Rect placed = x11::placeBeside(withArrow(anchor, side), size.width, size.height, side, free);
  // Under an icon in a panel the side it opens against is still in the panel's strip.
  placed.x = std::clamp(placed.x, free.x, std::max(free.x, free.x + free.width - placed.width));
  placed.y = std::clamp(placed.y, free.y + desktop::kPopoverArrowLength,
                        std::max(free.y, free.y + free.height - placed.height));
  return desktop::popoverChrome(placed, anchor);
}

}  // namespace

// A borderless window above everything, under the status item.
struct NSPopover::State::Host {
  std::unique_ptr<desktop::DrawnWindow> drawn;
};

NSPopover::NSPopover() : state_(std::make_unique<State>()) {
  state_->host = std::make_unique<State::Host>();
  popovers().push_back(this);
}

NSPopover::~NSPopover() {
  std::erase(popovers(), this);
}

void NSPopover::showRelativeToRect(NSRect rect, const std::shared_ptr<NSView>& view,
                                   NSRectEdge edge) {
  if (state_->shown) return;
  auto controller = state_->contentViewController;
  if (!controller) return;
  auto content = controller->view();
  const desktop::PopoverChrome placed = placePopover(rect, view.get(), edge, content->frame().size);
  auto& drawn = state_->host->drawn;
  // With a compositor the popover has real rounded corners in a window with alpha, else the
  // server cuts it to its outline; one that came or went since it was made: a window anew.
  const bool compositor = x11::compositorRunning(x11::Host::current().connection());
  if (drawn && drawn->window->translucent != compositor) drawn.reset();
  if (!drawn) {
    drawn = desktop::createDrawnWindow(x11::WindowKind::Popup, placed.window,
                                       desktop::DesktopServices::current().appNames().name,
                                       compositor);
    drawn->clickedOutside = [this](x11::Point) {
      if (behavior() != NSPopoverBehavior::ApplicationDefined) performClose(nullptr);
    };
    drawn->focusOnPress = true;
    // The keys reach it once a click has given it the keyboard.
    drawn->key = [this](const x11::KeyEvent& key) {
      auto event = key.down ? desktop::keyDownEvent(key) : nullptr;
      if (event) model::handleEvent(event, [&] { model::popoverKeyDown(*this, event); });
    };
  }
  const bool translucent = drawn->window->translucent;
  const desktop::PopoverChrome chrome = translucent ? desktop::withSoftEdge(placed) : placed;
  x11::setWindowFrame(*drawn->window, chrome.window);
  if (!translucent) {
    x11::setWindowShape(*drawn->window,
                        [&chrome](cairo_t* cr) { desktop::popoverOutline(cr, chrome); });
  }
  drawn->contentOrigin = chrome.contentOrigin;
  drawn->paintFrame = [this, chrome, translucent](cairo_t* cr) {
    if (translucent) {
      desktop::paintTranslucentPopoverChrome(cr, chrome);
    } else {
      desktop::paintPopoverChrome(cr, chrome);
    }
    auto focused = model::popoverFocusedView(*this);
    if (!focused || !state_->host->drawn->content) return;
    cairo_translate(cr, chrome.contentOrigin.x, chrome.contentOrigin.y);
    render::drawFocusRing(*state_->host->drawn->content, *focused, cr, 1);
  };
  drawn->content = content;
  controller->viewWillAppear();
  state_->shown = true;
  x11::showWindow(*state_->host->drawn->window);
  if (state_->behavior != NSPopoverBehavior::ApplicationDefined) {
    x11::grabPointer(*state_->host->drawn->window);
  }
  controller->viewDidAppear();
  desktop::noteChange();
}

void NSPopover::performClose(const Id&) {
  if (!state_->shown) return;
  auto controller = state_->contentViewController;
  if (controller) controller->viewWillDisappear();
  state_->shown = false;
  model::popoverLostKeyboard(*this);
  if (state_->host->drawn) {
    x11::releasePointer(*state_->host->drawn->window);
    x11::hideWindow(*state_->host->drawn->window);
  }
  if (controller) controller->viewDidDisappear();
  desktop::noteChange();
}

namespace desktop {

NSPopover* appPopover() {
  auto& list = popovers();
  return list.empty() ? nullptr : list.front();
}

std::optional<x11::Rect> popoverFrame() {
  NSPopover* popover = appPopover();
  if (!popover || !popover->isShown()) return std::nullopt;
  auto& drawn = NSPopover::State::of(*popover).host->drawn;
  auto window = drawn ? x11::windowFrameOnScreen(*drawn->window) : std::nullopt;
  if (!window || !drawn->content) return std::nullopt;
  // The content's frame, inside the border and the arrow.
  const NSSize size = drawn->content->frame().size;
  return x11::Rect{window->x + drawn->contentOrigin.x, window->y + drawn->contentOrigin.y,
                   size.width, size.height};
}

}  // namespace desktop
