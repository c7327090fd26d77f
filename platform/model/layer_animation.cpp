// The layer's animatable setters: each change goes through the host's animation hook.
#include "platform/model/layer.h"

#include <utility>

#include "platform/model/animatable_change.h"
#include "platform/model/host_contract.h"
#include "platform/model/main_thread_check.h"

using namespace mac;

// The old value is swapped out as the new one goes in, so the hook runs with the layer already
// changed and receives the value to animate from. An equal value is still reported.
void CALayer::setBackgroundColor(std::optional<CGColorRef> color) {
  model::checkMainThread("-[CALayer setBackgroundColor:]");
  auto from = std::exchange(state_->backgroundColor, color);
  ::model::hostContract().noteAnimatableChange(*this, "backgroundColor", from);
}

void CALayer::setBorderColor(std::optional<CGColorRef> color) {
  model::checkMainThread("-[CALayer setBorderColor:]");
  // The state starts at {0, 0, 0, 1}, so the first change reports that colour as the old value,
  // not an empty optional.
  auto from = std::exchange(state_->borderColor, color);
  ::model::hostContract().noteAnimatableChange(*this, "borderColor", from);
}

void CALayer::setBorderWidth(CGFloat width) {
  model::checkMainThread("-[CALayer setBorderWidth:]");
  // Going from the initial 0 to 2 stores 2 and reports 0.
  auto from = std::exchange(state_->borderWidth, width);
  ::model::hostContract().noteAnimatableChange(*this, "borderWidth", from);
}

void CALayer::setCornerRadius(CGFloat radius) {
  model::checkMainThread("-[CALayer setCornerRadius:]");
  auto from = std::exchange(state_->cornerRadius, radius);
  ::model::hostContract().noteAnimatableChange(*this, "cornerRadius", from);
}

// The scope object lives until the function returns, so the layer's own setter and its report to
// the host both run inside it; it must be made first.
void CALayerAnimator::setBorderColor(std::optional<CGColorRef> color) {
  ::model::AnimatorScope animator;
  layer_->setBorderColor(color);
}

void CALayerAnimator::setBorderWidth(CGFloat width) {
  ::model::AnimatorScope animator;
  layer_->setBorderWidth(width);
}
