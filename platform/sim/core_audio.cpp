/*
 * Forwards CoreAudio's property calls to the current world's audio hardware. The hardware takes
 * references where the C interface takes pointers, so each call checks the ones it uses before
 * dereferencing them; what the object, selector and sizes mean is left to the hardware.
 */
#include "platform/core_audio.h"

#include "platform/sim/audio_hardware.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {
sim::AudioHardware& hardware() {
  return sim::World::current().audio();
}
}  // namespace

bool mac::AudioObjectHasProperty(AudioObjectID inObjectID,
                                 const AudioObjectPropertyAddress* inAddress) {
  // A null address counts as a property the object does not have, as this call has no status to
  // return.
  return inAddress && hardware().hasProperty(inObjectID, *inAddress);
}

// The properties modelled take no qualifier: it is ignored.
OSStatus mac::AudioObjectGetPropertyData(AudioObjectID inObjectID,
                                         const AudioObjectPropertyAddress* inAddress, std::uint32_t,
                                         const void*, std::uint32_t* ioDataSize, void* outData) {
  if (!inAddress || !ioDataSize || !outData) return kAudioHardwareIllegalOperationError;
  // The size is passed by reference, so what the hardware stores in it reaches the caller.
  return hardware().getPropertyData(inObjectID, *inAddress, *ioDataSize, outData);
}

OSStatus mac::AudioObjectIsPropertySettable(AudioObjectID inObjectID,
                                            const AudioObjectPropertyAddress* inAddress,
                                            bool* outIsSettable) {
  // On this error the caller's flag is left untouched.
  if (!inAddress || !outIsSettable) return kAudioHardwareIllegalOperationError;
  return hardware().isPropertySettable(inObjectID, *inAddress, *outIsSettable);
}

OSStatus mac::AudioObjectSetPropertyData(AudioObjectID inObjectID,
                                         const AudioObjectPropertyAddress* inAddress, std::uint32_t,
                                         const void*, std::uint32_t inDataSize,
                                         const void* inData) {
  // Only the pointers are checked here; the data size goes on to the hardware as given.
  if (!inAddress || !inData) return kAudioHardwareIllegalOperationError;
  return hardware().setPropertyData(inObjectID, *inAddress, inDataSize, inData);
}
