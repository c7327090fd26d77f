#pragma once

#include <nlohmann/json.hpp>

#include "platform/desktop/desktop_services.h"

namespace desktop {

// What the console's `state` shows of the desktop's services, under the keys the simulated
// Mac uses: "audio", "dnd", "notifications" and "loginItems". What the desktop cannot tell now
// (no sound server, no schema) is null.
nlohmann::json servicesState(DesktopServices& services);

// A screen's "desktopPicture" and "options": the wallpaper the desktop keeps for its monitor.
nlohmann::json desktopPictureState(const DesktopPicture& picture,
                                   const services::WallpaperPlace& place);

// "desktop": which desktop this is and how the host knows ({"name": "Xfce", "kind": "xfce",
// "from": "XDG_CURRENT_DESKTOP"}), as it was told at start.
nlohmann::json desktopIdentityState(const services::DesktopIdentity& identity);

}  // namespace desktop
