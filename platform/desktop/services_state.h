#pragma once

#include <nlohmann/json.hpp>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/x11/connection.h"

namespace desktop {

// What the console's `state` shows of the desktop's services, under the keys the simulated
// Mac uses: "audio", "dnd", "notifications", "loginItems" and "apps". What the desktop cannot
// tell now (no sound server, no schema) is null.
nlohmann::json servicesState(DesktopServices& services, x11::Connection& connection);

// A screen's "desktopPicture" and "options": the desktop's one wallpaper.
nlohmann::json desktopPictureState(const DesktopPicture& picture);

}  // namespace desktop
