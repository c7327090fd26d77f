#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core_audio.h"

namespace sim {

// The Mac's audio hardware as CoreAudio shows it: the system object (1) names the default output
// device; each output device may have a mute control in its output scope. The microphone's
// input volume lives here too, for the scripting additions' volume settings.
//
// Description (the world's "audio"; its `state` has the same shape):
//   {"defaultOutput": 73 | null (absent: no default output device),
//    "devices": [{"id": 73, "name": "...", "kind": "settable", "muted": false}],
//    "inputVolume": 75}
// "kind" is one of "settable" (the default), "nomute" (no mute control), "readonly" (the mute is
// not settable: the query says so, and writing it fails) or "failing" (writing the mute fails). A nomute device
// shows "muted": null.
class AudioHardware {
 public:
  enum class MuteControl { Settable, None, ReadOnly, FailingWrite };

  struct Device {
    mac::AudioObjectID id;
    std::string name;
    MuteControl muteControl;
    bool muted;
  };

  // Throws std::invalid_argument when the description is malformed.
  explicit AudioHardware(const nlohmann::json& description);

  // The mute control named as in descriptions and the console: "settable", "nomute",
  // "readonly", "failing".
  static std::optional<MuteControl> muteControlNamed(std::string_view name);

  // What the user and the system do. Names identify devices; they are unique.
  // Plugs in a device (not made the default output); nothing if the name is taken.
  std::optional<mac::AudioObjectID> addDevice(const std::string& name, MuteControl muteControl);
  // False when no device has that name.
  bool setDefaultOutputDevice(const std::string& name);
  // The user mutes or unmutes a device by other means; false when no device has that name or
  // it has no mute control.
  bool setDeviceMuted(const std::string& name, bool muted);
  // Clamped to 0...100, as the volume settings do.
  void setInputVolume(int volume);

  const std::vector<Device>& devices() const { return devices_; }
  const Device* device(const std::string& name) const;
  int inputVolume() const { return inputVolume_; }

  nlohmann::json state() const;

  // CoreAudio's property calls, with its statuses.
  bool hasProperty(mac::AudioObjectID object, const mac::AudioObjectPropertyAddress& address) const;
  mac::OSStatus getPropertyData(mac::AudioObjectID object,
                                const mac::AudioObjectPropertyAddress& address,
                                std::uint32_t& ioDataSize, void* outData) const;
  mac::OSStatus isPropertySettable(mac::AudioObjectID object,
                                   const mac::AudioObjectPropertyAddress& address,
                                   bool& outIsSettable) const;
  mac::OSStatus setPropertyData(mac::AudioObjectID object,
                                const mac::AudioObjectPropertyAddress& address,
                                std::uint32_t inDataSize, const void* inData);

 private:
  Device* deviceWithId(mac::AudioObjectID id);
  const Device* deviceWithId(mac::AudioObjectID id) const;
  bool objectExists(mac::AudioObjectID object) const;

  std::vector<Device> devices_;
  std::optional<mac::AudioObjectID> defaultOutput_;
  int inputVolume_ = 0;
};

}  // namespace sim
