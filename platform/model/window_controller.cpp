/*
 * Ties a controller to its window, which is made on first request if a loader is set. Every change
 * goes through setWindow, which keeps the window's links back to the controller in step.
 */
#include "platform/model/window_controller.h"
#include "platform/model/host_contract.h"

namespace mac {

NSWindowController::NSWindowController() : state_(std::make_unique<State>()) {}

NSWindowController::~NSWindowController() = default;

std::shared_ptr<NSWindow> NSWindowController::window() {
  // A loader that gives nullptr is tried again on the next call.
  if (!state_->window && state_->loadWindow) setWindow(state_->loadWindow());
  return state_->window;
}

void NSWindowController::setWindow(const std::shared_ptr<NSWindow>& window) {
  auto& current = state_->window;
  // The old window may outlive this link, so it must stop pointing here.
  if (current) {
    current->setWindowController(nullptr);
    current->setNextResponder(nullptr);
  }
  current = window;
  if (current) {
    current->setWindowController(self_ptr(this));
    current->setNextResponder(self_ptr(this));
  }
}

void NSWindowController::showWindow(const Id& sender) {
  if (auto shown = window()) model::hostContract().makeWindowKeyAndOrderFront(*shown, sender);
}

void NSWindowController::close() {
  // Reads the state directly, so closing never loads a window.
  if (state_->window) model::hostContract().closeWindow(*state_->window);
}

}  // namespace mac
