/*
 * Stores an animation group's duration and its implicit-animation switch in a private state
 * object, which the group's body changes through the setters and the animation bookkeeping reads
 * back.
 */
#include "platform/animation_context.h"

// The group's settings; running a group is the host's (runAnimationGroup).

namespace mac {

struct NSAnimationContext::State {
  // In seconds; at zero or less AnimationGroups records no changes for the group.
  double duration = 0.25;
  bool allowsImplicitAnimation = false;
};

NSAnimationContext::NSAnimationContext() : state_(std::make_unique<State>()) {}
NSAnimationContext::~NSAnimationContext() = default;

double NSAnimationContext::duration() const {
  return state_->duration;
}
void NSAnimationContext::setDuration(double seconds) {
  state_->duration = seconds;
}
bool NSAnimationContext::allowsImplicitAnimation() const {
  return state_->allowsImplicitAnimation;
}
void NSAnimationContext::setAllowsImplicitAnimation(bool allows) {
  state_->allowsImplicitAnimation = allows;
}

}  // namespace mac
