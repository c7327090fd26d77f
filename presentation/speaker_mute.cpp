/*
 * Mutes and unmutes audio output through Core Audio's mute property. turnOffSpeaker finds the
 * default output device, reads its mute state, records both and only then mutes; restoreSpeaker
 * unmutes and forgets the part if that worked. At launch finishRecordedSpeaker works from the
 * recorded device id instead of looking up the default. Reads that belong to the on and off steps
 * print their progress, while those for the record and the launch go through readQuietly.
 */
#include "presentation/speaker_mute.h"

#include "platform/diagnostics.h"
#include "presentation/presentation_record.h"
#include "presentation/unfinished_presentation.h"

using namespace mac;

// The diagnostic lines print values the way the app always has (Swift's default forms):
//   optional id   "Optional(73)" or "nil"
//   address       "AudioObjectPropertyAddress(mSelector: 1682929012, mScope: 1735159650,
//                  mElement: 0)" (one line, fields in decimal)
//   result        "success(1)" or "failure(" error ")"
//   error         "Stagecurtain.AudioPropertyError.NoProperty", with a status
//                 "Stagecurtain.AudioPropertyError.GetPropertyData(status: -50)"

namespace {

constexpr AudioObjectPropertyAddress kDefaultOutputDeviceAddress{
    kAudioHardwarePropertyDefaultOutputDevice, kAudioObjectPropertyScopeGlobal,
    kAudioObjectPropertyElementMain};
// The output scope picks the device's playback side, and the main element stands for the device as
// a whole and not for one channel.
constexpr AudioObjectPropertyAddress kOutputMuteAddress{
    kAudioDevicePropertyMute, kAudioObjectPropertyScopeOutput, kAudioObjectPropertyElementMain};

constexpr std::uint32_t kMuted = 1;
constexpr std::uint32_t kUnmuted = 0;

std::string describe(std::optional<AudioObjectID> object) {
  return object ? "Optional(" + std::to_string(*object) + ")" : "nil";
}

std::string describe(const AudioObjectPropertyAddress& address) {
  return "AudioObjectPropertyAddress(mSelector: " + std::to_string(address.mSelector) +
         ", mScope: " + std::to_string(address.mScope) +
         ", mElement: " + std::to_string(address.mElement) + ")";
}

// The default output device as the system object names it, or nothing when it cannot tell.
std::optional<AudioObjectID> findDefaultOutputDevice() {
  // Passing no device yields the system object, which is the one that holds the default-device
  // property. Taking value() drops the error, so a failed read simply becomes nothing.
  AudioObjectID system = resolveAudioObject(std::nullopt);
  return getAudioProperty(system, kDefaultOutputDeviceAddress).value();
}

// finishRecordedSpeaker looks up these same two keys. The id is widened to 64 bits for storage and
// cast back there.
Value::Dictionary speakerPart(AudioObjectID device, bool wasMuted) {
  return {{"device", Value(static_cast<std::int64_t>(device))}, {"wasMuted", Value(wasMuted)}};
}

// Reads one 32-bit property without a word on standard output.
std::optional<std::uint32_t> readQuietly(AudioObjectID object,
                                         const AudioObjectPropertyAddress& address) {
  std::uint32_t value = 0;
  // The size goes in as the room available and comes back as the number of bytes written, so it
  // must be set before the call.
  std::uint32_t size = sizeof value;
  if (!AudioObjectHasProperty(object, &address) ||
      AudioObjectGetPropertyData(object, &address, 0, nullptr, &size, &value) !=
          kAudioHardwareNoError) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

Value::Dictionary speakerPartAboutToChange() {
  // The fallback to the system object matches resolveAudioObject, so this part equals the one
  // turnOffSpeaker records and its second write is skipped. For an unmuted device 73 both give
  // device 73 and wasMuted false.
  const AudioObjectID device = readQuietly(kAudioObjectSystemObject, kDefaultOutputDeviceAddress)
                                   .value_or(kAudioObjectSystemObject);
  // An empty optional does not equal kMuted, so a mute state that cannot be read counts as not
  // muted.
  return speakerPart(device, readQuietly(device, kOutputMuteAddress) == kMuted);
}

std::string AudioPropertyError::description() const {
  // Indexed by the number of kind_, so the names must stand in the same order as its enumerators.
  static constexpr const char* kCaseNames[] = {"GetPropertyData", "SetPropertyData", "NoProperty",
                                               "PropertyNotSettable", "EmptyResult"};
  std::string text =
      std::string("Stagecurtain.AudioPropertyError.") + kCaseNames[static_cast<int>(kind_)];
  if (status_) text += "(status: " + std::to_string(*status_) + ")";
  return text;
}

std::optional<std::uint32_t> AudioPropertyResult::value() const {
  if (auto value = std::get_if<std::uint32_t>(&outcome_)) return *value;
  return std::nullopt;
}

std::optional<AudioPropertyError> AudioPropertyResult::error() const {
  if (auto error = std::get_if<AudioPropertyError>(&outcome_)) return *error;
  return std::nullopt;
}

std::string AudioPropertyResult::description() const {
  if (auto value = std::get_if<std::uint32_t>(&outcome_)) {
    return "success(" + std::to_string(*value) + ")";
  }
  // Relies on the outcome being either a number or an error; std::get throws if it holds anything
  // else.
  return "failure(" + std::get<AudioPropertyError>(outcome_).description() + ")";
}

// Falls back to the system object when there is no device. For device 73 it prints "device",
// "Optional(73)" and "73".
AudioObjectID resolveAudioObject(std::optional<AudioObjectID> device) {
  AudioObjectID object = device.value_or(kAudioObjectSystemObject);
  writeLine("device");
  writeLine(describe(device));
  writeLine(std::to_string(object));
  return object;
}

// Each failure becomes a result and not an exception: a missing property gives NoProperty before
// any read, and a failed read carries its status.
AudioPropertyResult getAudioProperty(AudioObjectID object,
                                     const AudioObjectPropertyAddress& address) {
  writeLine(std::to_string(object));
  writeLine(describe(address));
  if (!AudioObjectHasProperty(object, &address)) {
    writeLine("error aaya1 " + std::to_string(object) + ",,,, " + describe(address));
    return AudioPropertyError::NoProperty();
  }
  std::uint32_t value = 0;
  std::uint32_t size = sizeof value;
  OSStatus status = AudioObjectGetPropertyData(object, &address, 0, nullptr, &size, &value);
  if (status != kAudioHardwareNoError) {
    writeLine("error aaya2 " + std::to_string(object) + ",,,, " + describe(address) + "....." +
              std::to_string(status));
    return AudioPropertyError::GetPropertyData(status);
  }
  writeLine("result 1 " + std::to_string(value));
  writeLine("result aaya " + std::to_string(value));
  return value;
}

AudioPropertyResult setAudioProperty(std::uint32_t value, AudioObjectID object,
                                     const AudioObjectPropertyAddress& address) {
  if (!AudioObjectHasProperty(object, &address)) return AudioPropertyError::NoProperty();
  // Only the query's status decides; a device that then refuses the write says so itself.
  bool settable = false;
  if (AudioObjectIsPropertySettable(object, &address, &settable) != kAudioHardwareNoError) {
    return AudioPropertyError::PropertyNotSettable();
  }
  OSStatus status = AudioObjectSetPropertyData(object, &address, 0, nullptr, sizeof value, &value);
  if (status != kAudioHardwareNoError) return AudioPropertyError::SetPropertyData(status);
  // This is the value that was asked for; it is not read back from the device.
  return value;
}

void turnOffSpeaker() {
  std::optional<AudioObjectID> found = findDefaultOutputDevice();
  writeLine(describe(found));
  AudioObjectID device = resolveAudioObject(found);
  // The state has to be read before muting, since afterwards it would say muted whatever the user
  // had set.
  AudioPropertyResult before = getAudioProperty(device, kOutputMuteAddress);
  writeLine("*****************");
  writeLine(before.description());
  // Written before the mute, so that a crash right after it still leaves the device's id and
  // former state on disk.
  presentation_record::recordPart(presentation_record::kSpeaker,
                                  speakerPart(device, before.value() == kMuted));
  writeLine(setAudioProperty(kMuted, device, kOutputMuteAddress).description());
}

void restoreSpeaker() {
  AudioObjectID device = resolveAudioObject(findDefaultOutputDevice());
  const AudioPropertyResult result = setAudioProperty(kUnmuted, device, kOutputMuteAddress);
  writeLine(result.description());
  // A device that could not be unmuted is tried again at the next launch.
  if (!result.error()) presentation_record::forgetPart(presentation_record::kSpeaker);
}

// Unmutes the recorded device only when it is still muted and was not before.
void finishRecordedSpeaker(const Value::Dictionary& part, PutBackReport& report) {
  auto device = part.find("device");
  auto wasMuted = part.find("wasMuted");
  // Forgotten before the checks, so no early return leaves the part behind and a device that has
  // gone is not tried at each launch. The iterators stay valid because forgetPart edits its own
  // copy read from disk.
  presentation_record::forgetPart(presentation_record::kSpeaker);
  if (device == part.end() || !device->second.asInteger()) return;
  // A missing or non-boolean wasMuted counts as false, so the device is still considered for
  // unmuting.
  if (wasMuted != part.end() && wasMuted->second.asBool().value_or(false)) return;
  const auto object = static_cast<AudioObjectID>(*device->second.asInteger());
  const std::string name = "the sound of audio device " + std::to_string(object);
  // Nothing comes back when the device, or its mute property, no longer exists.
  const auto muted = readQuietly(object, kOutputMuteAddress);
  if (!muted) {
    report.couldNot.push_back(name + ", which is no longer there");
    return;
  }
  if (*muted != kMuted) return;  // the user unmuted it since
  if (setAudioProperty(kUnmuted, object, kOutputMuteAddress).error()) {
    report.couldNot.push_back(name + ", which cannot be unmuted");
    return;
  }
  // For device 73 the report reads "the sound of audio device 73 (unmuted)".
  report.putBack.push_back(name + " (unmuted)");
}
