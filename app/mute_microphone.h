#pragma once

#include <optional>
#include <string>
#include <string_view>

// The scripts of the microphone mute.
inline constexpr std::string_view kReadInputVolumeScript =
    "    tell application \"System Events\"\n"
    "        set storedInputLevel to input volume of (get volume settings)\n"
    "    end tell";
inline constexpr std::string_view kMuteMicScript =
    "    set volume input volume 0\n    display notification \"Mic muted\"";
// Sets the input volume back to `level` and says so.
std::string unmuteMicScript(const std::string& level);

// The microphone's input volume as the read script gives it: an empty text when the script
// cannot be made, nothing when it gives no text.
std::optional<std::string> readInputVolume();

// The mute shortcut: mutes the microphone, or, when it is muted, restores the level it had at
// the last mute.
void onMuteMicShortcut();
