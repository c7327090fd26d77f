#include "platform/window_controller.h"

namespace mac {

std::shared_ptr<NSWindow> NSWindowController::window() {
  if (!window_ && loader_) setWindow(loader_());
  return window_;
}

void NSWindowController::setWindow(const std::shared_ptr<NSWindow>& window) {
  if (window_) {
    window_->setWindowController(nullptr);
    window_->setNextResponder(nullptr);
  }
  window_ = window;
  if (window_) {
    window_->setWindowController(self_ptr(this));
    window_->setNextResponder(self_ptr(this));
  }
}

void NSWindowController::showWindow(const Id& sender) {
  if (auto shown = window()) shown->makeKeyAndOrderFront(sender);
}

void NSWindowController::close() {
  if (window_) window_->close();
}

}  // namespace mac
