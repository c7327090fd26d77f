#pragma once

#include <nlohmann/json.hpp>

#include "platform/desktop/x11/connection.h"

namespace desktop {

// What the console's `state` shows as "apps": the running applications on the display, with
// their names, activation policies, whether hidden, and the windows the window manager refused
// to minimise.
nlohmann::json appsState(x11::Connection& connection);

}  // namespace desktop
