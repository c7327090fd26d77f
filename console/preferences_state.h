#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/window.h"

namespace preferences_window {

// The console's "preferences" of the app's preferences WINDOW (null: not loaded yet): "shown",
// the rows' "toggleLabel"/"muteLabel", "toggleClearHidden"/"muteClearHidden",
// "toggleBorder"/"muteBorder" ("normal" or "blue" while the row captures), "wallpaperLabel",
// "launchAtLogin" (the checkbox is ticked) and "recording" (a row is capturing). Every value
// but "shown" is null until the window has loaded.
nlohmann::json preferencesWindowState(const std::shared_ptr<mac::NSWindow>& window);

}  // namespace preferences_window
