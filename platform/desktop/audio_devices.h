#pragma once

#include <cstdint>
#include <optional>

#include "platform/core_audio.h"

// The desktop's audio devices as CoreAudio objects: each sink of the sound server is a device
// whose id follows from the sink's index; ids 0 (no object) and 1 (the system) are not
// devices.

namespace desktop {

mac::AudioObjectID audioDeviceOfSink(std::uint32_t sinkIndex);
// The sink of a device id; nothing for the system object and ids that are no device.
std::optional<std::uint32_t> sinkOfAudioDevice(mac::AudioObjectID device);

}  // namespace desktop
