#pragma once

#include <nlohmann/json.hpp>

namespace desktop {

// The console's "hotkeys": the combinations the app has grabbed, in the order of their ids.
nlohmann::json registeredHotKeysState();

}  // namespace desktop
