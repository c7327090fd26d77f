/*
 * Finds the app's live views and windows for the console, and works out where on the X screen a
 * view's centre lies. Switches are searched for in the open popover's view tree, while the
 * preferences window is recognised by its content when it is key and then remembered for later
 * calls.
 */
#include "console/desktop/desktop_views.h"

#include <cmath>
#include <vector>

#include "console/preferences_controls.h"
#include "console/view_lookup.h"
#include "platform/application.h"
#include "platform/desktop/x11/status_items.h"
#include "platform/view_controller.h"

using namespace mac;

namespace {

// Walks the tree depth first with its own stack, testing a view before its subviews and the last
// subview first. A null root finds nothing.
std::shared_ptr<NSView> findView(const std::shared_ptr<NSView>& root,
                                 const std::function<bool(const std::shared_ptr<NSView>&)>& is) {
  std::vector<std::shared_ptr<NSView>> pending;
  if (root) pending.push_back(root);
  while (!pending.empty()) {
    auto view = pending.back();
    pending.pop_back();
    if (is(view)) return view;
    for (const auto& subview : view->subviews()) pending.push_back(subview);
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<CToggleButton> shownSwitch(std::int64_t tag) {
  NSPopover* popover = desktop::appPopover();
  // A closed popover may still hold its views, so being shown is tested too.
  if (!popover || !popover->isShown() || !popover->contentViewController()) return nullptr;
  return std::dynamic_pointer_cast<CToggleButton>(
      findView(popover->contentViewController()->view(), [tag](const auto& view) {
        auto button = std::dynamic_pointer_cast<CToggleButton>(view);
        return button && button->statetag == tag;
      }));
}

namespace {

// The app keeps its preferences window once it has made it; the desktop tells only which
// window is key, so the console remembers the one it saw.
std::weak_ptr<NSWindow>& lastPreferencesWindow() {
  // Weak, so remembering the window does not keep it alive; once it is destroyed, lock() gives
  // nullptr.
  static std::weak_ptr<NSWindow> window;
  return window;
}

}  // namespace

std::shared_ptr<NSWindow> keyPreferencesWindow() {
  auto window = NSApplication::sharedApplication()->keyWindow();
  if (!window || !viewWithIdentifier(window->contentView(), preferences_window::kToggleRow.box))
    return nullptr;
  lastPreferencesWindow() = window;
  return window;
}

std::shared_ptr<NSWindow> preferencesWindow() {
  if (auto key = keyPreferencesWindow()) return key;
  return lastPreferencesWindow().lock();
}

std::optional<x11::Point> centreOnScreen(const NSView& view, std::optional<x11::Rect> window) {
  if (!window) return std::nullopt;
  // The views are in the Mac's coordinates, y up from each superview's bottom.
  double x = 0, yFromBottom = 0;
  const NSView* top = &view;
  // The topmost view's own origin is left out, since the window's position already places it.
  for (const NSView* v = &view; v->superview(); v = v->superview().get()) {
    x += v->frame().origin.x;
    yFromBottom += v->frame().origin.y;
    top = v->superview().get();
  }
  const double height = top->frame().size.height;
  const NSSize size = view.frame().size;
  // X counts y downwards, hence the flip: for a window at y 100 and 300 high, a view 20 high whose
  // bottom is 40 up has its centre at 100 + 300 - 40 - 10 = 350.
  return x11::Point{std::floor(window->x + x + size.width / 2),
                    std::floor(window->y + height - yFromBottom - size.height / 2)};
}
