#include "platform/layer.h"

#include "platform/model/main_thread_check.h"
#include "platform/sim/animations.h"

using namespace mac;

void CALayer::setBackgroundColor(std::optional<CGColorRef> color) {
  model::checkMainThread("-[CALayer setBackgroundColor:]");
  backgroundColor_ = color;
  sim::noteAnimatableChange(*this, "backgroundColor");
}

void CALayer::setBorderColor(std::optional<CGColorRef> color) {
  model::checkMainThread("-[CALayer setBorderColor:]");
  borderColor_ = color;
  sim::noteAnimatableChange(*this, "borderColor");
}

void CALayer::setBorderWidth(CGFloat width) {
  model::checkMainThread("-[CALayer setBorderWidth:]");
  borderWidth_ = width;
  sim::noteAnimatableChange(*this, "borderWidth");
}

void CALayer::setCornerRadius(CGFloat radius) {
  model::checkMainThread("-[CALayer setCornerRadius:]");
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
