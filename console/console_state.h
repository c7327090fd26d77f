#pragma once

#include <nlohmann/json.hpp>

namespace sim {
class World;
}

// The whole simulated Mac as the console's `state` shows it: the world's own state, with what
// only the app's side can tell (the popover's switches) and the alerts on screen.
nlohmann::json consoleState(sim::World& world);
