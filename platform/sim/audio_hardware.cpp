/*
 * Simulates output devices behind the property calls of Core Audio. Two sides work on the same
 * device list and default output: the world, which names devices and acts as the user, and the
 * app, which goes through object ids and property addresses. Just two properties exist, the system
 * object's default output and a device's output mute. The app's calls check the object first, then
 * the property, then the data size, so the status tells which step failed. Successful changes from
 * either side are announced as a change of "audio".
 */
#include "platform/sim/audio_hardware.h"
#include "platform/sim/world.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

using namespace mac;

namespace sim {
namespace {

// One table serves both directions, reading descriptions and writing state(), so a new kind of
// mute control needs a row here. Without one, nameOf returns an empty name.
constexpr std::array<std::pair<std::string_view, AudioHardware::MuteControl>, 4> kMuteControlNames{{
    {"settable", AudioHardware::MuteControl::Settable},
    {"nomute", AudioHardware::MuteControl::None},
    {"readonly", AudioHardware::MuteControl::ReadOnly},
    {"failing", AudioHardware::MuteControl::FailingWrite},
}};

std::string_view nameOf(AudioHardware::MuteControl muteControl) {
  for (const auto& [name, control] : kMuteControlNames) {
    if (control == muteControl) return name;
  }
  return {};
}

// All three parts must match: asking for mute in the input scope is asking for an unknown
// property.
bool sameAddress(const AudioObjectPropertyAddress& a, const AudioObjectPropertyAddress& b) {
  return a.mSelector == b.mSelector && a.mScope == b.mScope && a.mElement == b.mElement;
}

constexpr AudioObjectPropertyAddress kDefaultOutputAddress{
    kAudioHardwarePropertyDefaultOutputDevice, kAudioObjectPropertyScopeGlobal,
    kAudioObjectPropertyElementMain};
constexpr AudioObjectPropertyAddress kOutputMuteAddress{
    kAudioDevicePropertyMute, kAudioObjectPropertyScopeOutput, kAudioObjectPropertyElementMain};

AudioHardware::Device deviceFromDescription(const nlohmann::json& description) {
  auto id = description.at("id").get<AudioObjectID>();
  // The property calls test for the system object before they search the devices, so a device with
  // its id could never be reached. Zero is Core Audio's id for an unknown object.
  if (id == 0 || id == kAudioObjectSystemObject) {
    throw std::invalid_argument("device id " + std::to_string(id) + " is reserved");
  }
  auto kind = description.value("kind", std::string("settable"));
  auto muteControl = AudioHardware::muteControlNamed(kind);
  if (!muteControl) throw std::invalid_argument("unknown device kind \"" + kind + "\"");
  // A device without a mute control is never muted, whatever the description says.
  bool muted =
      *muteControl != AudioHardware::MuteControl::None && description.value("muted", false);
  return {id, description.at("name").get<std::string>(), *muteControl, muted};
}

}  // namespace

// The try block spans the whole constructor, so a missing key or wrong type reported by the JSON
// library also reaches the caller as std::invalid_argument.
AudioHardware::AudioHardware(const nlohmann::json& description) try {
  for (const auto& entry : description.value("devices", nlohmann::json::array())) {
    Device device = deviceFromDescription(entry);
    // Ids must be unique for the property calls and names for the user's calls. `this->` is needed
    // because the local variable hides the method of the same name.
    if (deviceWithId(device.id) || this->device(device.name)) {
      throw std::invalid_argument("two devices share the id " + std::to_string(device.id) +
                                  " or the name \"" + device.name + "\"");
    }
    devices_.push_back(std::move(device));
  }
  // Read after the devices, since it must name one of them. If missing or null, there is no
  // default output.
  if (auto defaultOutput = description.find("defaultOutput");
      defaultOutput != description.end() && !defaultOutput->is_null()) {
    auto id = defaultOutput->get<AudioObjectID>();
    if (!deviceWithId(id)) {
      throw std::invalid_argument("no device has the default output's id " + std::to_string(id));
    }
    defaultOutput_ = id;
  }
  setInputVolume(description.value("inputVolume", 0));
} catch (const nlohmann::json::exception& error) {
  throw std::invalid_argument(error.what());
}

std::optional<AudioHardware::MuteControl> AudioHardware::muteControlNamed(std::string_view name) {
  for (const auto& [known, control] : kMuteControlNames) {
    if (known == name) return control;
  }
  return std::nullopt;
}

std::optional<AudioObjectID> AudioHardware::addDevice(const std::string& name,
                                                      MuteControl muteControl) {
  // Names identify devices on the user's side, so a second one with the same name is refused.
  if (device(name)) return std::nullopt;
  // The search starts at the system object's id so that a new id always lies above it. With
  // devices 40 and 52 the new one gets 53; with none it gets the first id after the system object.
  AudioObjectID id = kAudioObjectSystemObject;
  for (const auto& existing : devices_) id = std::max(id, existing.id);
  devices_.push_back({++id, name, muteControl, false});
  noteChange("audio");
  return id;
}

bool AudioHardware::setDefaultOutputDevice(const std::string& name) {
  const Device* chosen = device(name);
  if (!chosen) return false;
  // Stores the id and not the pointer, which would dangle once the device list grows.
  defaultOutput_ = chosen->id;
  noteChange("audio");
  return true;
}

bool AudioHardware::setDeviceMuted(const std::string& name, bool muted) {
  auto found = std::find_if(devices_.begin(), devices_.end(),
                            [&](const Device& device) { return device.name == name; });
  // The user can mute a device whose control is read-only or fails for the app; only a device with
  // no mute control is refused.
  if (found == devices_.end() || found->muteControl == MuteControl::None) return false;
  found->muted = muted;
  noteChange("audio");
  return true;
}

void AudioHardware::setInputVolume(int volume) {
  // Values out of range are pulled to the nearest end: 130 becomes 100 and -5 becomes 0.
  inputVolume_ = std::clamp(volume, 0, 100);
  noteChange("audio");
}

// The pointer leads into the device list, so it must not be kept across addDevice, which may move
// the elements.
const AudioHardware::Device* AudioHardware::device(const std::string& name) const {
  for (const auto& device : devices_) {
    if (device.name == name) return &device;
  }
  return nullptr;
}

nlohmann::json AudioHardware::state() const {
  nlohmann::json devices = nlohmann::json::array();
  for (const auto& device : devices_) {
    devices.push_back(
        {{"id", device.id},
         {"name", device.name},
         {"kind", nameOf(device.muteControl)},
         {"muted", device.muteControl == MuteControl::None ? nlohmann::json(nullptr)
                                                           : nlohmann::json(device.muted)}});
  }
  return {{"defaultOutput", defaultOutput_ ? nlohmann::json(*defaultOutput_) : nullptr},
          {"devices", devices},
          {"inputVolume", inputVolume_}};
}

bool AudioHardware::hasProperty(AudioObjectID object,
                                const AudioObjectPropertyAddress& address) const {
  if (object == kAudioObjectSystemObject) return sameAddress(address, kDefaultOutputAddress);
  const Device* device = deviceWithId(object);
  // Read-only and failing controls do have the property; they differ from a settable one only when
  // asked about writing or written to.
  return device && device->muteControl != MuteControl::None &&
         sameAddress(address, kOutputMuteAddress);
}

OSStatus AudioHardware::getPropertyData(AudioObjectID object,
                                        const AudioObjectPropertyAddress& address,
                                        std::uint32_t& ioDataSize, void* outData) const {
  if (!objectExists(object)) return kAudioHardwareBadObjectError;
  if (!hasProperty(object, address)) return kAudioHardwareUnknownPropertyError;
  std::uint32_t value = 0;
  // A larger buffer is accepted, and the size is then set to the bytes written. On failure neither
  // the buffer nor the size is touched.
  if (ioDataSize < sizeof value) return kAudioHardwareBadPropertySizeError;
  if (object == kAudioObjectSystemObject) {
    // The property exists even when no default output is chosen; reading it then reports a bad
    // device.
    if (!defaultOutput_) return kAudioHardwareBadDeviceError;
    value = *defaultOutput_;
  } else {
    // The object exists and is not the system object, so the lookup finds a device here.
    value = deviceWithId(object)->muted ? 1 : 0;
  }
  std::memcpy(outData, &value, sizeof value);
  ioDataSize = sizeof value;
  return kAudioHardwareNoError;
}

OSStatus AudioHardware::isPropertySettable(AudioObjectID object,
                                           const AudioObjectPropertyAddress& address,
                                           bool& outIsSettable) const {
  // Set before the checks, so the caller also gets a definite answer along with an error status.
  outIsSettable = false;
  if (!objectExists(object)) return kAudioHardwareBadObjectError;
  if (!hasProperty(object, address)) return kAudioHardwareUnknownPropertyError;
  // The default output is chosen by the user, never by an app. A read-only control answers
  // the question like any other: successfully, with "not settable".
  if (object == kAudioObjectSystemObject) return kAudioHardwareNoError;
  // A control whose writes fail still reports itself settable, so the app learns of the failure
  // only from setPropertyData.
  outIsSettable = deviceWithId(object)->muteControl != MuteControl::ReadOnly;
  return kAudioHardwareNoError;
}

OSStatus AudioHardware::setPropertyData(AudioObjectID object,
                                        const AudioObjectPropertyAddress& address,
                                        std::uint32_t inDataSize, const void* inData) {
  if (!objectExists(object)) return kAudioHardwareBadObjectError;
  if (!hasProperty(object, address)) return kAudioHardwareUnknownPropertyError;
  std::uint32_t value = 0;
  // Writing demands the exact size, while reading also takes a larger buffer.
  if (inDataSize != sizeof value) return kAudioHardwareBadPropertySizeError;
  Device* device = deviceWithId(object);
  // No device has the system object's id, so an attempt to write the default output finds none and
  // is refused here. Read-only and failing controls get the same status.
  if (!device || device->muteControl != MuteControl::Settable) {
    return kAudioHardwareIllegalOperationError;
  }
  std::memcpy(&value, inData, sizeof value);
  // Any nonzero value mutes: writing 2 reads back as 1.
  device->muted = value != 0;
  noteChange("audio");
  // Only the app's own writes are recorded as activity, for example "mute Speakers";
  // setDeviceMuted notes just the change.
  recordActivity((device->muted ? "mute " : "unmute ") + device->name);
  return kAudioHardwareNoError;
}

AudioHardware::Device* AudioHardware::deviceWithId(AudioObjectID id) {
  // The const overload does the search for both. Without as_const this would call itself without
  // end; casting const away is allowed because this object is not const here.
  return const_cast<Device*>(std::as_const(*this).deviceWithId(id));
}

const AudioHardware::Device* AudioHardware::deviceWithId(AudioObjectID id) const {
  for (const auto& device : devices_) {
    if (device.id == id) return &device;
  }
  return nullptr;
}

bool AudioHardware::objectExists(AudioObjectID object) const {
  return object == kAudioObjectSystemObject || deviceWithId(object);
}

}  // namespace sim
