/*
 * Handles the keyboard of a shown popover, with its progress kept in the popover's state. A click
 * inside the content sets hasKeyboard; from then popoverKeyResponder offers a responder that
 * passes key presses to popoverKeyDown, which moves the key view, asks the host to close the
 * popover or hands the key on. The order of the views is worked out afresh at each Tab, so it
 * follows changes in the content.
 */
#include "platform/model/popover_keyboard.h"

#include "platform/model/host_contract.h"

#include <algorithm>

#include "platform/carbon_keys.h"
#include "platform/event_modifier_flags.h"
#include "platform/model/host_contract.h"
#include "platform/model/popover.h"
#include "platform/view_controller.h"

using namespace mac;

namespace model {
namespace {

// Shift is left out so that Shift-Tab still counts as Tab; the Escape test adds it separately.
constexpr NSEventModifierFlags kShortcutModifiers =
    NSEventModifierFlagControl | NSEventModifierFlagOption | NSEventModifierFlagCommand;

struct KeyViewPlace {
  std::shared_ptr<NSView> view;
  double top;  // of the view's frame in the content, y up: larger is higher
  double left;
};

// Walks the tree depth first, adding up frame origins so that nested views compare in the
// content's coordinates. A subview at x 10, y 20 holding a view at x 5, y 5 of height 10 gives the
// inner one left 15 and top 35.
void collectKeyViews(const std::shared_ptr<NSView>& view, double x, double y,
                     std::vector<KeyViewPlace>& places) {
  for (const auto& subview : view->subviews()) {
    if (subview->isHidden()) continue;
    const NSRect frame = subview->frame();
    const double left = x + frame.origin.x;
    const double bottom = y + frame.origin.y;
    if (subview->acceptsFirstResponder())
      places.push_back({subview, bottom + frame.size.height, left});
    collectKeyViews(subview, left, bottom, places);
  }
}

std::shared_ptr<NSView> contentOf(NSPopover& popover) {
  auto controller = popover.contentViewController();
  // The loaded test comes first because AppKit's view() loads a view on demand.
  return controller && controller->isViewLoaded() ? controller->view() : nullptr;
}

void moveKeyView(NSPopover& popover, bool backwards) {
  auto content = contentOf(popover);
  if (!content) return;
  const auto loop = keyViewLoop(content);
  if (loop.empty()) return;
  auto& state = NSPopover::State::of(popover);
  // A key view that was destroyed, hidden or taken out of the content is not in the loop, so Tab
  // starts afresh.
  auto current = std::find(loop.begin(), loop.end(), state.keyView.lock());
  std::size_t next;
  if (current == loop.end()) {
    // From no key view, Tab starts at the first and Shift-Tab at the last.
    next = backwards ? loop.size() - 1 : 0;
  } else {
    const std::size_t index = std::size_t(current - loop.begin());
    // Adding the size first keeps the unsigned index from going below zero: with 3 views, back
    // from 0 is (0 + 3 - 1) % 3 = 2, and forward from 2 is 0.
    next = backwards ? (index + loop.size() - 1) % loop.size() : (index + 1) % loop.size();
  }
  state.keyView = loop[next];
}

// The popover's part of the responder chain while it has the keyboard.
class PopoverKeys : public NSResponder {
 public:
  explicit PopoverKeys(std::weak_ptr<NSObject> popover) : popover_(std::move(popover)) {}

  void keyDown(const std::shared_ptr<NSEvent>& event) override {
    // The popover is held weakly, so a responder that outlives it ignores the key.
    if (auto popover = popover_.lock()) popoverKeyDown(static_cast<NSPopover&>(*popover), event);
  }

 private:
  std::weak_ptr<NSObject> popover_;
};

}  // namespace

std::vector<std::shared_ptr<NSView>> keyViewLoop(const std::shared_ptr<NSView>& content) {
  std::vector<KeyViewPlace> places;
  collectKeyViews(content, 0, 0, places);
  // The sort is stable, so views with the same top and left keep their tree order, a parent before
  // its children.
  std::stable_sort(places.begin(), places.end(), [](const KeyViewPlace& a, const KeyViewPlace& b) {
    return a.top != b.top ? a.top > b.top : a.left < b.left;
  });
  std::vector<std::shared_ptr<NSView>> views;
  for (auto& place : places) views.push_back(std::move(place.view));
  return views;
}

void popoverClicked(NSPopover& popover, const NSView& view) {
  auto content = popover.isShown() ? contentOf(popover) : nullptr;
  if (!content) return;
  // Climbs through the superviews; running out of them means the press was outside the content,
  // and the flag stays as it was.
  const NSView* root = &view;
  while (root && root != content.get()) root = root->superview().get();
  if (root) NSPopover::State::of(popover).hasKeyboard = true;
}

std::shared_ptr<NSResponder> popoverKeyResponder(NSPopover& popover) {
  if (!popover.isShown() || !NSPopover::State::of(popover).hasKeyboard) return nullptr;
  return std::make_shared<PopoverKeys>(popover.weak_from_this());
}

void popoverKeyDown(NSPopover& popover, const std::shared_ptr<NSEvent>& event) {
  if (!popover.isShown()) return;
  const NSEventModifierFlags modifiers = event->modifierFlags();
  if (event->keyCode() == kVK_Tab && !(modifiers & kShortcutModifiers)) {
    moveKeyView(popover, modifiers & NSEventModifierFlagShift);
    return;
  }
  // Escape with a modifier is another shortcut.
  if (event->keyCode() == kVK_Escape &&
      !(modifiers & (kShortcutModifiers | NSEventModifierFlagShift))) {
    model::hostContract().closePopover(popover);
    return;
  }
  // With no live key view the key is dropped.
  if (auto keyView = NSPopover::State::of(popover).keyView.lock()) keyView->keyDown(event);
}

std::shared_ptr<NSView> popoverFocusedView(NSPopover& popover) {
  if (!popover.isShown()) return nullptr;
  return NSPopover::State::of(popover).keyView.lock();
}

void popoverLostKeyboard(NSPopover& popover) {
  auto& state = NSPopover::State::of(popover);
  state.hasKeyboard = false;
  state.keyView.reset();
}

}  // namespace model
