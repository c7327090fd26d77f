#pragma once

#include <vector>

#include "platform/model/animation_groups.h"

namespace sim {

using model::AnimatedChange;
using model::AnimatedValue;
using model::RunningAnimation;

// The app's animations in flight on the virtual clock, oldest first.
std::vector<RunningAnimation> runningAnimations();

}  // namespace sim
