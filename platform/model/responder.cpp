/*
 * Passes mouse and key events along a chain of responders. Each handler here forwards to the next
 * responder, and an event that reaches the end is dropped. Links are weak, so a destroyed
 * responder ends the chain.
 */
#include "platform/responder.h"

namespace mac {

struct NSResponder::State {
  std::weak_ptr<NSResponder> nextResponder;
};

NSResponder::NSResponder() : state_(std::make_unique<State>()) {}

NSResponder::~NSResponder() = default;

std::shared_ptr<NSResponder> NSResponder::nextResponder() const {
  return state_->nextResponder.lock();
}

// The chain must not loop, or a forwarded event would never stop.
void NSResponder::setNextResponder(const std::shared_ptr<NSResponder>& responder) {
  state_->nextResponder = responder;
}

void NSResponder::mouseDown(const std::shared_ptr<NSEvent>& event) {
  if (auto next = nextResponder()) next->mouseDown(event);
}

void NSResponder::mouseUp(const std::shared_ptr<NSEvent>& event) {
  if (auto next = nextResponder()) next->mouseUp(event);
}

void NSResponder::keyDown(const std::shared_ptr<NSEvent>& event) {
  if (auto next = nextResponder()) next->keyDown(event);
}

}  // namespace mac
