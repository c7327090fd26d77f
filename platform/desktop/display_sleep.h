#pragma once

#include <nlohmann/json.hpp>

namespace desktop {

// How the display is kept awake for the app's power assertions, as the console's "power":
//   {"assertions": [{"id": 1, "type": "PreventUserIdleDisplaySleep", "name": "..."}],
//    "heldBy": "org.freedesktop.ScreenSaver" | "X screen saver" | null}
nlohmann::json displaySleepState();

}  // namespace desktop
