/*
 * Shows a popover's content view in a borderless window and hides it again. showRelativeToRect
 * places the window, tells the view controller and takes the pointer; performClose gives the
 * pointer back and hides the window. Both go by the shown flag, so a repeated call does nothing.
 * The window is made at the first showing and reused after that. Popovers also enter themselves in
 * a list kept with the current Host, from which appPopover and popoverFrame answer for the oldest
 * one.
 */
#include "platform/popover.h"

#include <algorithm>
#include <vector>

#include "platform/desktop/drawn_window.h"
#include "platform/desktop/host.h"
#include "platform/desktop/status_items.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/placement.h"
#include "platform/model/popover.h"
#include "platform/view_controller.h"

using namespace mac;

namespace {

// The app's popovers, in the order they were made.
struct PopoverState {
  // Not owned: the constructor adds each pointer and the destructor takes it out, so none outlives
  // its popover.
  std::vector<NSPopover*> popovers;
};

std::vector<NSPopover*>& popovers() {
  return desktop::Host::current().state<PopoverState>().popovers;
}

// Where a popover shown relative to VIEW goes: under the status button, else under the top
// right corner of the first monitor.
x11::Rect anchorOf(const NSView& view) {
  if (auto frame = desktop::statusButtonFrame(view)) return *frame;
  const x11::Rect first = desktop::firstMonitor();
  // A one-pixel anchor: a monitor at 0,0 that is 1920 wide gives x 1919, y 0.
  return {first.x + first.width - 1, first.y, 1, 1};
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

void NSPopover::showRelativeToRect(NSRect, const std::shared_ptr<NSView>& view, NSRectEdge) {
  if (state_->shown) return;
  auto controller = state_->contentViewController;
  if (!controller) return;
  auto content = controller->view();
  const NSSize size = content->frame().size;
  const x11::Rect anchor = view ? anchorOf(*view) : anchorOf(NSView());
  const auto monitors = x11::monitors(desktop::Host::current().connection());
  std::vector<x11::Rect> frames;
  for (const auto& monitor : monitors) frames.push_back(monitor.frame);
  const x11::Rect frame =
      x11::placeBelow(anchor, size.width, size.height, x11::monitorHolding(anchor, frames));
  if (!state_->host->drawn) {
    state_->host->drawn = desktop::createDrawnWindow(x11::WindowKind::Popup, frame, "Stagecurtain");
    state_->host->drawn->clickedOutside = [this](x11::Point) {
      if (behavior() != NSPopoverBehavior::ApplicationDefined) performClose(nullptr);
    };
  } else {
    // A later showing moves the same window, since the anchor or the content's size may have
    // changed.
    x11::setWindowFrame(*state_->host->drawn->window, frame);
  }
  state_->host->drawn->content = content;
  controller->viewWillAppear();
  state_->shown = true;
  x11::showWindow(*state_->host->drawn->window);
  if (state_->behavior != NSPopoverBehavior::ApplicationDefined) {
    // X grants a pointer grab only on a viewable window, so this has to follow showWindow.
    x11::grabPointer(*state_->host->drawn->window);
  }
  controller->viewDidAppear();
}

void NSPopover::performClose(const Id&) {
  if (!state_->shown) return;
  auto controller = state_->contentViewController;
  if (controller) controller->viewWillDisappear();
  state_->shown = false;
  if (state_->host->drawn) {
    x11::releasePointer(*state_->host->drawn->window);
    x11::hideWindow(*state_->host->drawn->window);
  }
  if (controller) controller->viewDidDisappear();
}

namespace desktop {

NSPopover* appPopover() {
  auto& list = popovers();
  // Popovers are appended as they are made, so the front is the oldest still alive.
  return list.empty() ? nullptr : list.front();
}

std::optional<x11::Rect> popoverFrame() {
  NSPopover* popover = appPopover();
  if (!popover || !popover->isShown()) return std::nullopt;
  auto& drawn = NSPopover::State::of(*popover).host->drawn;
  return drawn ? x11::windowFrameOnScreen(*drawn->window) : std::nullopt;
}

}  // namespace desktop
