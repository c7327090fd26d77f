#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "console/preferences_controls.h"

namespace sim {
class World;
}  // namespace sim

namespace preferences_window {

// What the user does in the app's preferences window, found by the identifiers the storyboard
// gives its controls. Each runs on the app's main thread and returns once it is idle again (or
// inside the modal file panel the click opened). Nothing when it was done; otherwise why it
// could not be: the window is not on screen, a sheet or the file panel is in front of it, or
// the control is hidden.

// The Record or the Clear button of a shortcut row.
std::optional<std::string> clickRecordShortcut(sim::World& world, ShortcutRow row);
std::optional<std::string> clickClearShortcut(sim::World& world, ShortcutRow row);
// The launch-at-login checkbox.
std::optional<std::string> clickLaunchAtLogin(sim::World& world);
std::optional<std::string> clickStartOnMirrorOrShare(sim::World& world);
// The change-wallpaper button; its file panel then waits for the user (open_panels.h).
std::optional<std::string> clickChangeWallpaper(sim::World& world);
// The window's close button.
std::optional<std::string> closePreferencesWindow(sim::World& world);

// The console's "preferences" of the app's preferences window (preferences_state.h).
nlohmann::json preferencesState(sim::World& world);

}  // namespace preferences_window
