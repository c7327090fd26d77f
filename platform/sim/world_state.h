#pragma once

#include <nlohmann/json.hpp>

namespace sim {

class World;

// The whole simulated Mac as one JSON object: what the console's `state` builds on.
nlohmann::json worldState(World& world);

}  // namespace sim
