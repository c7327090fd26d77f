#include "platform/responder.h"

namespace mac {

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
