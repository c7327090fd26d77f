#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/common_arguments.h"
#include "platform/running_application.h"
#include "platform/sim/audio_hardware.h"
#include "platform/sim/keyboard.h"

// The vocabulary of the simulated Mac's console arguments, beside the common ones. Each parse
// function throws a CommandError that says what was expected when the text is not of its kind.

// A key pressed with modifiers held, as `ctrl+opt+shift+cmd+caps+KEY` (any modifiers, any order),
// on the simulated Mac's keyboard.
sim::KeyStroke parseKeyStroke(std::string_view text);

bool parseOnOff(std::string_view text);
// `start` or `stop`: true for start.
bool parseStartStop(std::string_view text);

// A display to attach: `WxH` in points, optionally `@SCALE` (1 when not given).
struct ScreenSize {
  double width = 0;
  double height = 0;
  double scale = 1;
  bool operator==(const ScreenSize&) const = default;
};
ScreenSize parseScreenSize(std::string_view text);

// regular, accessory or prohibited.
mac::NSApplicationActivationPolicy parseActivationPolicy(std::string_view text);

// What an added output device does with its mute: settable (the default), nomute (it has none),
// readonly (not settable), failing (the write fails).
sim::AudioHardware::MuteControl parseAudioMuteControl(std::string_view text);

// The microphone input volume, 0 to 100.
int parseInputVolume(std::string_view text);

// A system version such as 11.7, 14.2 or 10.13.6.
std::string parseSystemVersion(std::string_view text);
