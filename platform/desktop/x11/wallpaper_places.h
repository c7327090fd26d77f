#pragma once

#include <optional>
#include <vector>

#include "platform/desktop/services/wallpaper.h"
#include "platform/desktop/x11/connection.h"
#include "platform/screen.h"

namespace desktop {

// Each monitor of the display as the desktops keep wallpapers for it, in the order of the
// screens, with the window manager's workspaces.
std::vector<services::WallpaperPlace> wallpaperPlaces(x11::Connection& connection);

// The place of SCREEN; nothing for a screen that is not attached now (told apart by frames).
std::optional<services::WallpaperPlace> wallpaperPlaceOf(
    const std::shared_ptr<mac::NSScreen>& screen);

}  // namespace desktop
