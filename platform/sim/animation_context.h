#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/model/animation_groups.h"

namespace sim {

using model::AnimatedChange;
using model::AnimatedValue;
using model::RunningAnimation;

// The app's animations in flight on the virtual clock, oldest first.
std::vector<RunningAnimation> runningAnimations();
// The same for the console's state: [{"duration": 0.3, "remaining": 0.1, "properties": [...]}].
nlohmann::json animationsState();

}  // namespace sim
