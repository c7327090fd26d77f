#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/core_audio.h"
#include "platform/value.h"

// Mutes the default output device for presentation mode, and unmutes it afterwards. Both look
// the device up afresh, so an unmute reaches whichever device is the default by then.
void turnOffSpeaker();
void restoreSpeaker();

// The record's part for muting the default output device now.
mac::Value::Dictionary speakerPartAboutToChange();

struct PutBackReport;
// At launch: unmutes the device an earlier run muted, unless the user unmuted it since.
void finishRecordedSpeaker(const mac::Value::Dictionary& part, PutBackReport& report);

// Why reading or writing an audio property failed.
class AudioPropertyError {
 public:
  enum class Case {
    GetPropertyData,
    SetPropertyData,
    NoProperty,
    PropertyNotSettable,
    EmptyResult
  };

  // The property is there but reading it gave `status`.
  static AudioPropertyError GetPropertyData(mac::OSStatus status) {
    return {Case::GetPropertyData, status};
  }
  // Writing the property gave `status`.
  static AudioPropertyError SetPropertyData(mac::OSStatus status) {
    return {Case::SetPropertyData, status};
  }
  static AudioPropertyError NoProperty() { return {Case::NoProperty, std::nullopt}; }
  static AudioPropertyError PropertyNotSettable() {
    return {Case::PropertyNotSettable, std::nullopt};
  }
  static AudioPropertyError EmptyResult() { return {Case::EmptyResult, std::nullopt}; }

  Case kind() const { return kind_; }
  // The status of GetPropertyData and SetPropertyData.
  std::optional<mac::OSStatus> status() const { return status_; }

  // As the app prints it: "Stagecurtain.AudioPropertyError.NoProperty",
  // "Stagecurtain.AudioPropertyError.SetPropertyData(status: 2003332927)".
  std::string description() const;

  bool operator==(const AudioPropertyError&) const = default;

 private:
  AudioPropertyError(Case kind, std::optional<mac::OSStatus> status)
      : kind_(kind), status_(status) {}

  Case kind_;
  std::optional<mac::OSStatus> status_;
};

// The 32-bit value of a property, or why there is none.
class AudioPropertyResult {
 public:
  // Implicit, so that an operation returns its value or its error directly.
  AudioPropertyResult(std::uint32_t value) : outcome_(value) {}
  AudioPropertyResult(AudioPropertyError error) : outcome_(error) {}

  // Nothing when it failed.
  std::optional<std::uint32_t> value() const;
  // Nothing when it succeeded.
  std::optional<AudioPropertyError> error() const;

  // As the app prints it: "success(1)",
  // "failure(Stagecurtain.AudioPropertyError.NoProperty)".
  std::string description() const;

 private:
  std::variant<std::uint32_t, AudioPropertyError> outcome_;
};

// The device, or the system object when there is none; writes what it chose.
mac::AudioObjectID resolveAudioObject(std::optional<mac::AudioObjectID> device);
// Reads one 32-bit property, writing what it reads or why it failed.
AudioPropertyResult getAudioProperty(mac::AudioObjectID object,
                                     const mac::AudioObjectPropertyAddress& address);
// Writes one 32-bit property; gives the value written. Writes no line.
AudioPropertyResult setAudioProperty(std::uint32_t value, mac::AudioObjectID object,
                                     const mac::AudioObjectPropertyAddress& address);
