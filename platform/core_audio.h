/*
 * Declares the part of CoreAudio's property interface through which the app finds the default
 * output device and reads or changes a device's mute. A caller asks the system object for the
 * default device, then uses the id it gets as the object of a mute address. The calls report their
 * outcome as an OSStatus, except the presence test, which answers with a plain bool.
 */
#pragma once

#include <cstdint>

#include "platform/mac_types.h"

namespace mac {

// CoreAudio's object properties: every audio object (the system, each device) is an id, and
// each of its properties is reached through an address.

using AudioObjectID = std::uint32_t;
using AudioObjectPropertySelector = std::uint32_t;
using AudioObjectPropertyScope = std::uint32_t;
using AudioObjectPropertyElement = std::uint32_t;

// All three parts must match for a property to be found: mute, for example, answers under the
// output scope and not under the global one.
struct AudioObjectPropertyAddress {
  AudioObjectPropertySelector mSelector;
  AudioObjectPropertyScope mScope;
  AudioObjectPropertyElement mElement;
};

inline constexpr AudioObjectID kAudioObjectSystemObject = 1;

inline constexpr AudioObjectPropertySelector kAudioHardwarePropertyDefaultOutputDevice =
    fourCharCode("dOut");
inline constexpr AudioObjectPropertySelector kAudioDevicePropertyMute = fourCharCode("mute");
inline constexpr AudioObjectPropertyScope kAudioObjectPropertyScopeGlobal = fourCharCode("glob");
inline constexpr AudioObjectPropertyScope kAudioObjectPropertyScopeOutput = fourCharCode("outp");
inline constexpr AudioObjectPropertyElement kAudioObjectPropertyElementMain = 0;

// Zero is the one success value and the failures are distinct four-character codes, so callers
// compare with this constant.
inline constexpr OSStatus kAudioHardwareNoError = 0;
inline constexpr OSStatus kAudioHardwareUnknownPropertyError = fourCharCode("who?");
// Reading needs a buffer of at least 4 bytes, while writing mute needs a size of exactly 4.
inline constexpr OSStatus kAudioHardwareBadPropertySizeError = fourCharCode("!siz");
inline constexpr OSStatus kAudioHardwareIllegalOperationError = fourCharCode("nope");
inline constexpr OSStatus kAudioHardwareBadObjectError = fourCharCode("!obj");
inline constexpr OSStatus kAudioHardwareBadDeviceError = fourCharCode("!dev");
inline constexpr OSStatus kAudioHardwareUnsupportedOperationError = fourCharCode("unop");
// Stands for a sound server that is unavailable or did not answer in time.
inline constexpr OSStatus kAudioHardwareNotRunningError = fourCharCode("stop");
inline constexpr OSStatus kAudioHardwareUnspecifiedError = fourCharCode("what");

bool AudioObjectHasProperty(AudioObjectID inObjectID, const AudioObjectPropertyAddress* inAddress);

// Reads a property into outData; ioDataSize gives the buffer's size and gets the size written.
OSStatus AudioObjectGetPropertyData(AudioObjectID inObjectID,
                                    const AudioObjectPropertyAddress* inAddress,
                                    std::uint32_t inQualifierDataSize, const void* inQualifierData,
                                    std::uint32_t* ioDataSize, void* outData);

// outIsSettable is written only when the result is kAudioHardwareNoError.
OSStatus AudioObjectIsPropertySettable(AudioObjectID inObjectID,
                                       const AudioObjectPropertyAddress* inAddress,
                                       bool* outIsSettable);

OSStatus AudioObjectSetPropertyData(AudioObjectID inObjectID,
                                    const AudioObjectPropertyAddress* inAddress,
                                    std::uint32_t inQualifierDataSize, const void* inQualifierData,
                                    std::uint32_t inDataSize, const void* inData);

}  // namespace mac
