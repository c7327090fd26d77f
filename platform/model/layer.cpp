// The layer's properties; the host defines the setters that animate.
#include "platform/model/layer.h"

namespace mac {

CALayer::CALayer() : state_(std::make_unique<State>()) {}

CALayer::~CALayer() = default;

// Empty until a colour is set, unlike the border colour, which has a value from the start.
const std::optional<CGColorRef>& CALayer::backgroundColor() const {
  return state_->backgroundColor;
}

const std::optional<CGColorRef>& CALayer::borderColor() const {
  return state_->borderColor;
}

CGFloat CALayer::borderWidth() const {
  return state_->borderWidth;
}

CGFloat CALayer::cornerRadius() const {
  return state_->cornerRadius;
}

bool CALayer::masksToBounds() const {
  return state_->masksToBounds;
}

// Stores the flag directly: unlike the setters for colours, border width and corner radius, it
// makes no main-thread check and notes no animatable change.
void CALayer::setMasksToBounds(bool masks) {
  state_->masksToBounds = masks;
}

}  // namespace mac
