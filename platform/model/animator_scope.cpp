/*
 * Pairs the host's enter and leave calls through construction and destruction, so early returns
 * stay balanced.
 */
#include "platform/model/animatable_change.h"
#include "platform/model/host_contract.h"

namespace model {

AnimatorScope::AnimatorScope() {
  hostContract().enterAnimator();
}

AnimatorScope::~AnimatorScope() {
  hostContract().leaveAnimator();
}

}  // namespace model
