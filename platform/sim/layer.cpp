/*
 * Stores layer properties and reports each change to the animation machinery. Every setter checks
 * for the main thread, swaps in the new value and passes on the old one, which is where an
 * animation would start. The animator's setters go through the same path inside an AnimatorScope.
 */
#include "platform/model/layer.h"

#include <utility>

#include "platform/model/main_thread_check.h"
#include "platform/sim/animation_context.h"

using namespace mac;

void CALayer::setBackgroundColor(std::optional<CGColorRef> color) {
  model::checkMainThread("-[CALayer setBackgroundColor:]");
  // The old value is caught in the same step that stores the new one. Setting an equal value is
  // reported too.
  auto from = std::exchange(state_->backgroundColor, color);
  sim::noteAnimatableChange(*this, "backgroundColor", from);
}

void CALayer::setBorderColor(std::optional<CGColorRef> color) {
  model::checkMainThread("-[CALayer setBorderColor:]");
  auto from = std::exchange(state_->borderColor, color);
  sim::noteAnimatableChange(*this, "borderColor", from);
}

void CALayer::setBorderWidth(CGFloat width) {
  model::checkMainThread("-[CALayer setBorderWidth:]");
  auto from = std::exchange(state_->borderWidth, width);
  sim::noteAnimatableChange(*this, "borderWidth", from);
}

void CALayer::setCornerRadius(CGFloat radius) {
  model::checkMainThread("-[CALayer setCornerRadius:]");
  auto from = std::exchange(state_->cornerRadius, radius);
  sim::noteAnimatableChange(*this, "cornerRadius", from);
}

void CALayerAnimator::setBorderColor(std::optional<CGColorRef> color) {
  // Must stay alive until the layer's setter returns, because the change is noted inside that
  // call.
  sim::AnimatorScope animator;
  layer_->setBorderColor(color);
}

void CALayerAnimator::setBorderWidth(CGFloat width) {
  sim::AnimatorScope animator;
  layer_->setBorderWidth(width);
}
