#pragma once

#include <nlohmann/json.hpp>

class ViewController;

// The console's "presentation": {"on": true, "reason": "user" | "mirrored" | "shared"} (the
// reason is null while it is off), or null for a controller whose view has not loaded.
nlohmann::json presentationStateOf(const ViewController* controller);
