#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace sim {

class World;

// The whole simulated Mac as one JSON object: what the console's `state` builds on.
nlohmann::json worldState(World& world);
// One part of it, by its key; null for a key it does not have.
nlohmann::json worldStatePart(World& world, std::string_view key);

}  // namespace sim
