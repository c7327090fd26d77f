/*
 * Answers CoreAudio property calls from the desktop's sound server. Each call checks its pointers,
 * then tests whether the object and address name the default output device, and after that whether
 * they name a device's mute. For mute, the device id is turned back into a sink index and the
 * server is asked about that sink. Nothing is kept here between calls, and the server's errors
 * come back as OSStatus codes.
 */
#include "platform/core_audio.h"

#include <cstring>

#include "platform/desktop/audio_devices.h"
#include "platform/desktop/desktop_services.h"

using namespace mac;

// The system object's default output device is the sound server's default sink; a device's
// output mute is its sink's mute.

namespace {

using desktop::services::ErrorKind;

desktop::services::SoundServer& sound() {
  return desktop::DesktopServices::current().sound();
}

// The object counts as much as the address: the same address asked of a device does not match.
bool isDefaultOutput(AudioObjectID object, const AudioObjectPropertyAddress& address) {
  return object == kAudioObjectSystemObject &&
         address.mSelector == kAudioHardwarePropertyDefaultOutputDevice &&
         address.mScope == kAudioObjectPropertyScopeGlobal &&
         address.mElement == kAudioObjectPropertyElementMain;
}

// The sink whose output mute ADDRESS names on OBJECT.
std::optional<std::uint32_t> muteSink(AudioObjectID object,
                                      const AudioObjectPropertyAddress& address) {
  // The system object passes this test with a mute address but has no sink, so its mute ends up as
  // an unknown property.
  if (address.mSelector != kAudioDevicePropertyMute ||
      address.mScope != kAudioObjectPropertyScopeOutput ||
      address.mElement != kAudioObjectPropertyElementMain) {
    return std::nullopt;
  }
  return desktop::sinkOfAudioDevice(object);
}

// A sink the server does not find becomes a bad object, since the caller knows it only by its
// device id. A plain failure leaves the switch for the unspecified error.
OSStatus statusOf(const desktop::services::Error& error) {
  switch (error.kind) {
    case ErrorKind::notFound:
      return kAudioHardwareBadObjectError;
    case ErrorKind::unavailable:
    case ErrorKind::timedOut:
      return kAudioHardwareNotRunningError;
    case ErrorKind::invalidArgument:
      return kAudioHardwareIllegalOperationError;
    case ErrorKind::failed:
      break;
  }
  return kAudioHardwareUnspecifiedError;
}

// Both properties are read as 32-bit values. A buffer of 8 bytes gets 4 of them filled and
// ioDataSize becomes 4; one of 2 bytes is refused, with the buffer and the size left as they were.
OSStatus write32(std::uint32_t value, std::uint32_t* ioDataSize, void* outData) {
  if (*ioDataSize < sizeof value) return kAudioHardwareBadPropertySizeError;
  // Copied as bytes, so outData need not be aligned for a 32-bit value.
  std::memcpy(outData, &value, sizeof value);
  *ioDataSize = sizeof value;
  return kAudioHardwareNoError;
}

}  // namespace

bool mac::AudioObjectHasProperty(AudioObjectID inObjectID,
                                 const AudioObjectPropertyAddress* inAddress) {
  if (!inAddress) return false;
  // True without asking the server, so reading the device may still fail afterwards.
  if (isDefaultOutput(inObjectID, *inAddress)) return true;
  std::optional<std::uint32_t> sink = muteSink(inObjectID, *inAddress);
  // An id in the range of devices is not enough: the server must also find the sink.
  return sink && sound().sink(*sink).ok();
}

// The properties here take no qualifier: it is ignored.
OSStatus mac::AudioObjectGetPropertyData(AudioObjectID inObjectID,
                                         const AudioObjectPropertyAddress* inAddress, std::uint32_t,
                                         const void*, std::uint32_t* ioDataSize, void* outData) {
  if (!inAddress || !ioDataSize || !outData) return kAudioHardwareIllegalOperationError;
  if (isDefaultOutput(inObjectID, *inAddress)) {
    auto sink = sound().defaultSink();
    if (!sink.ok()) return statusOf(sink.error());
    // A default sink with index 3 is given out as device 5, an id the mute calls accept.
    return write32(desktop::audioDeviceOfSink(sink.value()), ioDataSize, outData);
  }
  std::optional<std::uint32_t> sink = muteSink(inObjectID, *inAddress);
  if (!sink) return kAudioHardwareUnknownPropertyError;
  auto muted = sound().isSinkMuted(*sink);
  if (!muted.ok()) return statusOf(muted.error());
  return write32(muted.value() ? 1 : 0, ioDataSize, outData);
}

OSStatus mac::AudioObjectIsPropertySettable(AudioObjectID inObjectID,
                                            const AudioObjectPropertyAddress* inAddress,
                                            bool* outIsSettable) {
  if (!inAddress || !outIsSettable) return kAudioHardwareIllegalOperationError;
  // The app only reads the default output device.
  if (isDefaultOutput(inObjectID, *inAddress)) {
    *outIsSettable = false;
    return kAudioHardwareNoError;
  }
  std::optional<std::uint32_t> sink = muteSink(inObjectID, *inAddress);
  if (!sink) return kAudioHardwareUnknownPropertyError;
  auto settable = sound().isSinkMuteSettable(*sink);
  if (!settable.ok()) return statusOf(settable.error());
  *outIsSettable = settable.value();
  return kAudioHardwareNoError;
}

OSStatus mac::AudioObjectSetPropertyData(AudioObjectID inObjectID,
                                         const AudioObjectPropertyAddress* inAddress, std::uint32_t,
                                         const void*, std::uint32_t inDataSize,
                                         const void* inData) {
  if (!inAddress || !inData) return kAudioHardwareIllegalOperationError;
  // Matches the answer of AudioObjectIsPropertySettable. It comes before the size check, so a
  // wrong size gets this error too.
  if (isDefaultOutput(inObjectID, *inAddress)) return kAudioHardwareUnsupportedOperationError;
  std::optional<std::uint32_t> sink = muteSink(inObjectID, *inAddress);
  if (!sink) return kAudioHardwareUnknownPropertyError;
  std::uint32_t value = 0;
  // Unlike a read, which accepts a larger buffer, a write must give exactly 4 bytes.
  if (inDataSize != sizeof value) return kAudioHardwareBadPropertySizeError;
  std::memcpy(&value, inData, sizeof value);
  // Zero unmutes and other values mute, so writing 7 asks for the same as writing 1.
  desktop::services::Status status = sound().setSinkMuted(*sink, value != 0);
  return status.ok() ? kAudioHardwareNoError : statusOf(status.error());
}
