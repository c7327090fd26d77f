#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace sim {
class World;
}

// The whole simulated Mac as the console's `state` shows it: the world's own state, with what
// only the app's side can tell (the popover's switches) and the alerts on screen.
nlohmann::json consoleState(sim::World& world);

// One part of it, by its key (`switches`, `apps`, …); null for a key it does not have.
nlohmann::json consoleStatePart(sim::World& world, std::string_view key);
