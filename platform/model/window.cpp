/*
 * Holds a window's settings and controllers, and passes on to the host what affects the window
 * itself: its creation, title and content view. The plain setters only record a value in the
 * state, without telling the host. Unarchiving goes through the same initialiser and content
 * controller setter that other callers use.
 */
#include "platform/model/window.h"

#include "platform/coder.h"
#include "platform/model/host_contract.h"
#include "platform/screen.h"
#include "platform/view_controller.h"

namespace mac {

NSWindowStyleMask NSWindow::styleMask() const {
  return state_->styleMask;
}
std::shared_ptr<NSScreen> NSWindow::screen() const {
  return state_->screen;
}
bool NSWindow::canHide() const {
  return state_->canHide;
}
void NSWindow::setCanHide(bool canHide) {
  state_->canHide = canHide;
}
bool NSWindow::isExcludedFromWindowsMenu() const {
  return state_->excludedFromWindowsMenu;
}
void NSWindow::setExcludedFromWindowsMenu(bool excluded) {
  state_->excludedFromWindowsMenu = excluded;
}
bool NSWindow::hidesOnDeactivate() const {
  return state_->hidesOnDeactivate;
}
void NSWindow::setHidesOnDeactivate(bool hides) {
  state_->hidesOnDeactivate = hides;
}
bool NSWindow::isRestorable() const {
  return state_->restorable;
}
void NSWindow::setRestorable(bool restorable) {
  state_->restorable = restorable;
}
NSWindowAnimationBehavior NSWindow::animationBehavior() const {
  return state_->animationBehavior;
}
void NSWindow::setAnimationBehavior(NSWindowAnimationBehavior behavior) {
  state_->animationBehavior = behavior;
}
std::shared_ptr<NSView> NSWindow::contentView() const {
  return state_->contentView;
}
std::shared_ptr<NSViewController> NSWindow::contentViewController() const {
  return state_->contentViewController;
}
std::shared_ptr<NSWindowController> NSWindow::windowController() const {
  // The link is weak because the controller owns its window strongly; two strong links would keep
  // both alive. Once the controller is gone this gives nullptr.
  return state_->windowController.lock();
}
void NSWindow::setWindowController(const std::shared_ptr<NSWindowController>& controller) {
  state_->windowController = controller;
}

// Fills a new window obtained from the host and returns that one, leaving this object untouched,
// so the caller must use the result.
Id NSWindow::initWithCoder(NSCoder& coder) {
  auto window = model::hostContract().makeWindow();
  NSWindowStyleMask style = NSWindowStyleMaskBorderless;
  if (auto mask = coder.decodeValue("styleMask")) {
    // A missing mask means borderless, but one that is not an integer or is negative fails the
    // whole decode; 0 is accepted.
    if (!mask->asInteger() || *mask->asInteger() < 0) return nullptr;
    style = static_cast<NSWindowStyleMask>(*mask->asInteger());
  }
  window->initWithContentRect(coder.decodeRect("frame").value_or(NSRect{}), style,
                              NSBackingStoreType::Buffered, false);
  if (auto title = coder.decodeValue("title"); title && title->asString()) {
    model::hostContract().setWindowTitle(*window, *title->asString());
  }
  // The children are installed in order, so with several the last one stays. One that is not a
  // view controller fails the decode, and the window made so far is dropped.
  for (const Id& child : coder.decodeObjects("contentViewController")) {
    auto controller = std::dynamic_pointer_cast<NSViewController>(child);
    if (!controller) return nullptr;
    window->setContentViewController(controller);
  }
  return window;
}

void NSWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style,
                                   NSBackingStoreType backing, bool defer,
                                   const std::shared_ptr<NSScreen>& screen) {
  state_->screen = screen;
  // With a screen, the rectangle is relative to that screen's origin and is moved to global
  // coordinates here: x 100 on a screen starting at x 1440 becomes 1540. Without one it is taken
  // as global already.
  if (screen) {
    contentRect.origin.x += screen->frame().origin.x;
    contentRect.origin.y += screen->frame().origin.y;
  }
  initWithContentRect(contentRect, style, backing, defer);
}

void NSWindow::setContentViewController(const std::shared_ptr<NSViewController>& controller) {
  // The controller is recorded before it is asked for its view, so code run by that request
  // already finds it in the window. A null controller passes a null view to the host.
  state_->contentViewController = controller;
  model::hostContract().setWindowContentView(*this, controller ? controller->view() : nullptr);
}

}  // namespace mac
