#pragma once

namespace preferences_window {

// The two shortcut rows of the app's preferences window.
enum class ShortcutRow { toggle, mute };

// The identifiers the storyboard gives the preferences window's controls, and how a person
// names a shortcut row.
struct RowControls {
  // Goes into the refusal texts; the other fields are looked up in the window.
  const char* name;
  const char* box;
  const char* label;
  const char* record;
  const char* clear;
};

inline constexpr RowControls kToggleRow{"presentation-mode row", "boxShortcutToggleApp",
                                        "lblShortcutToggleApp", "btnRecordShortcutToggleApp",
                                        "btnClearShortcut_ToggleApp"};
inline constexpr RowControls kMuteRow{"mute-microphone row", "boxShortcutMuteMic",
                                      "lblShortcutMuteMic", "btnRecordShortcutMuteMic",
                                      "btnClearShortcut_MuteMic"};
inline constexpr const char* kLaunchAtLoginCheckbox = "checkBoxLaunchAtLogin";
inline constexpr const char* kStartOnMirrorOrShareCheckbox = "checkBoxStartOnMirrorOrShare";
inline constexpr const char* kChangeWallpaperButton = "btnChangeWallpaper";
inline constexpr const char* kCurrentWallpaperLabel = "lblCurrentWallpaper";

inline const RowControls& controlsOf(ShortcutRow row) {
  // Anything but toggle gives the mute row, so a new ShortcutRow value needs a case of its own
  // here.
  return row == ShortcutRow::toggle ? kToggleRow : kMuteRow;
}

}  // namespace preferences_window
