#pragma once

#include <chrono>
#include <nlohmann/json.hpp>

// What the desktop shows, under the keys the simulated Mac's `state` has where the desktop has
// them; STARTED is when the app started (its "time" counts from there).
nlohmann::json desktopState(std::chrono::steady_clock::time_point started);
