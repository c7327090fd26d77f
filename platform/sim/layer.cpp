#include "platform/layer.h"

#include <utility>

#include "platform/sim/animation_context.h"

using namespace mac;

void CALayer::setBackgroundColor(std::optional<CGColorRef> color) {
  auto from = std::exchange(backgroundColor_, color);
  sim::noteAnimatableChange(*this, "backgroundColor", from);
}

void CALayer::setBorderColor(std::optional<CGColorRef> color) {
  auto from = std::exchange(borderColor_, color);
  sim::noteAnimatableChange(*this, "borderColor", from);
}

void CALayer::setBorderWidth(CGFloat width) {
  auto from = std::exchange(borderWidth_, width);
  sim::noteAnimatableChange(*this, "borderWidth", from);
}

void CALayer::setCornerRadius(CGFloat radius) {
  auto from = std::exchange(cornerRadius_, radius);
  sim::noteAnimatableChange(*this, "cornerRadius", from);
}

void CALayerAnimator::setBorderColor(std::optional<CGColorRef> color) {
  sim::AnimatorScope animator;
  layer_->setBorderColor(color);
}

void CALayerAnimator::setBorderWidth(CGFloat width) {
  sim::AnimatorScope animator;
  layer_->setBorderWidth(width);
}
