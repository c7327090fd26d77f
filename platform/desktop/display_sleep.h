#pragma once

#include <nlohmann/json.hpp>

namespace desktop {

// How the display is kept awake for the app's power assertions, as the console's "power":
//   {"assertions": 1, "heldBy": "org.freedesktop.ScreenSaver" | "X screen saver" | null}
nlohmann::json displaySleepState();

}  // namespace desktop
