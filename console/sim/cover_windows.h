#pragma once

#include <nlohmann/json.hpp>

namespace sim {
class World;
}  // namespace sim

// The console's "coverWindows": the app's borderless windows at the backstop-menu level (the
// desktop covers), each with its screen, frame, level, the size and file of the picture it
// shows, and whether it is on screen.
nlohmann::json coverWindowsState(sim::World& world);
