#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/preferences_actions.h"
#include "platform/running_application.h"
#include "platform/sim/audio_hardware.h"
#include "platform/sim/keyboard.h"

// The vocabulary of the console's command arguments. Each parse function throws a CommandError
// that says what was expected when the text is not of its kind.

// A whole decimal number or integer; nothing when `text` is anything else.
std::optional<std::int64_t> integerFromText(std::string_view text);
std::optional<double> finiteNumberFromText(std::string_view text);

// Seconds of simulated time: zero or more, decimals allowed.
double parseSeconds(std::string_view text);

// A popover switch by name (presentation, desktop-icons, dnd, hide-apps, speaker, wallpaper) or
// by tag (99, 11, 22, 33, 44, 55); gives the tag.
std::int64_t parseSwitch(std::string_view text);

// A key pressed with modifiers held, as `ctrl+opt+shift+cmd+caps+KEY` (any modifiers, any order),
// on the simulated Mac's keyboard.
sim::KeyStroke parseKeyStroke(std::string_view text);

// The two shortcut rows of the preferences window.
using preferences_window::ShortcutRow;
ShortcutRow parseShortcutRow(std::string_view text);

bool parseOnOff(std::string_view text);

// A display to attach: `WxH` in points, optionally `@SCALE` (1 when not given).
struct ScreenSize {
  double width = 0;
  double height = 0;
  double scale = 1;
  bool operator==(const ScreenSize&) const = default;
};
ScreenSize parseScreenSize(std::string_view text);

// A position in a list, from 0.
std::size_t parseIndex(std::string_view text);

// regular, accessory or prohibited.
mac::NSApplicationActivationPolicy parseActivationPolicy(std::string_view text);

// What an added output device does with its mute: settable (the default), nomute (it has none),
// readonly (not settable), failing (the write fails).
sim::AudioHardware::MuteControl parseAudioMuteControl(std::string_view text);

// The microphone input volume, 0 to 100.
int parseInputVolume(std::string_view text);

// A system version such as 11.7, 14.2 or 10.13.6.
std::string parseSystemVersion(std::string_view text);
