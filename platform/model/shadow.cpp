/*
 * Stores a shadow's colour, offset and blur with value semantics: changing a copy leaves the
 * original alone. A new shadow is black at one-third opacity, without blur.
 */
#include "platform/shadow.h"

namespace mac {

struct NSShadow::State {
  NSColor shadowColor = NSColor::blackColor().colorWithAlphaComponent(1.0 / 3);
  NSSize shadowOffset;
  CGFloat shadowBlurRadius = 0;
};

NSShadow::NSShadow() : state_(std::make_unique<State>()) {}

// The base is named explicitly; a hand-written copy constructor would otherwise default-construct
// it.
NSShadow::NSShadow(const NSShadow& other)
    : NSObject(other), state_(std::make_unique<State>(*other.state_)) {}

NSShadow& NSShadow::operator=(const NSShadow& other) {
  // The state is then assigned in place, so a reference from shadowColor() stays valid and shows
  // the new colour.
  NSObject::operator=(other);
  *state_ = *other.state_;
  return *this;
}

NSShadow::~NSShadow() = default;

const NSColor& NSShadow::shadowColor() const {
  return state_->shadowColor;
}

void NSShadow::setShadowColor(NSColor color) {
  state_->shadowColor = std::move(color);
}

NSSize NSShadow::shadowOffset() const {
  return state_->shadowOffset;
}

void NSShadow::setShadowOffset(NSSize offset) {
  state_->shadowOffset = offset;
}

CGFloat NSShadow::shadowBlurRadius() const {
  return state_->shadowBlurRadius;
}

void NSShadow::setShadowBlurRadius(CGFloat radius) {
  state_->shadowBlurRadius = radius;
}

}  // namespace mac
