#include "platform/layer.h"

#include "platform/sim/animations.h"

using namespace mac;

void CALayer::setBackgroundColor(std::optional<CGColorRef> color) {
  backgroundColor_ = color;
  sim::noteAnimatableChange(*this, "backgroundColor");
}

void CALayer::setBorderColor(std::optional<CGColorRef> color) {
  borderColor_ = color;
  sim::noteAnimatableChange(*this, "borderColor");
}

void CALayer::setBorderWidth(CGFloat width) {
  borderWidth_ = width;
  sim::noteAnimatableChange(*this, "borderWidth");
}

void CALayer::setCornerRadius(CGFloat radius) {
  cornerRadius_ = radius;
  sim::noteAnimatableChange(*this, "cornerRadius");
}

void CALayerAnimator::setBorderColor(std::optional<CGColorRef> color) {
  sim::AnimatorScope animator;
  layer_->setBorderColor(color);
}

void CALayerAnimator::setBorderWidth(CGFloat width) {
  sim::AnimatorScope animator;
  layer_->setBorderWidth(width);
}
