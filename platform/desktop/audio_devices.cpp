/*
 * Converts between sink indexes and device ids by a shift of 2: sink 0 is device 2, and device 7
 * is sink 5.
 */
#include "platform/desktop/audio_devices.h"

namespace desktop {

namespace {

constexpr mac::AudioObjectID kFirstDevice = mac::kAudioObjectSystemObject + 1;

}  // namespace

mac::AudioObjectID audioDeviceOfSink(std::uint32_t sinkIndex) {
  return sinkIndex + kFirstDevice;
}

std::optional<std::uint32_t> sinkOfAudioDevice(mac::AudioObjectID device) {
  if (device < kFirstDevice) return std::nullopt;
  return device - kFirstDevice;
}

}  // namespace desktop
