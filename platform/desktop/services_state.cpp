/*
 * Turns what the desktop's services report into JSON for display. servicesState gathers the parts
 * that belong to the whole session from the helpers above it, while desktopPictureState answers
 * for one monitor. A part that cannot be read becomes null or an empty list, so one failing
 * service does not cost the others.
 */
#include "platform/desktop/services_state.h"

#include "platform/desktop/audio_devices.h"
#include "platform/desktop/autostart_items.h"

namespace desktop {

namespace {

// Drops the error and keeps only the fact that there is no value, so a volume of 0 stays 0 and
// differs from null.
template <typename T>
nlohmann::json orNull(const services::Result<T>& result) {
  return result.ok() ? nlohmann::json(result.value()) : nlohmann::json(nullptr);
}

nlohmann::json audioState(services::SoundServer& sound) {
  nlohmann::json devices = nlohmann::json::array();
  // A failed query leaves the array empty, which looks the same as a server with no sinks; a null
  // "defaultOutput" can help tell them apart.
  if (auto sinks = sound.sinks(); sinks.ok()) {
    for (const services::Sink& sink : sinks.value()) {
      devices.push_back({{"id", audioDeviceOfSink(sink.index)},
                         {"name", sink.description},
                         {"kind", "settable"},
                         {"muted", sink.muted}});
    }
  }
  auto defaultSink = sound.defaultSink();
  // The default goes through the same audioDeviceOfSink as the ids above, so that it can be
  // matched with an entry of "devices".
  return {
      {"defaultOutput", defaultSink.ok() ? nlohmann::json(audioDeviceOfSink(defaultSink.value()))
                                         : nlohmann::json(nullptr)},
      {"devices", devices},
      {"inputVolume", orNull(sound.defaultSourceVolume())}};
}

nlohmann::json bannersState(const SystemNotificationCenter& center) {
  nlohmann::json banners = nlohmann::json::array();
  for (const Banner& banner : center.banners()) {
    banners.push_back({{"text", banner.text}, {"shown", banner.shown}});
  }
  return banners;
}

nlohmann::json loginItemsState(const services::AutostartFolder& folder) {
  nlohmann::json items = nlohmann::json::array();
  for (const services::AutostartEntry& entry : folder.entries()) {
    // Entries for which loginItemOf gives nothing are left out.
    if (auto item = loginItemOf(entry)) items.push_back(item->path());
  }
  return items;
}

}  // namespace

nlohmann::json servicesState(DesktopServices& services) {
  // Three states: the test below asks whether there is an answer, not whether it is on, so "off"
  // comes out as false and "unknown" as null.
  std::optional<bool> dnd = services.notificationCenter().doNotDisturb();
  return {{"desktop", desktopIdentityState(services.desktop())},
          {"audio", audioState(services.sound())},
          {"dnd", dnd ? nlohmann::json(*dnd) : nlohmann::json(nullptr)},
          {"notifications", bannersState(services.notificationCenter())},
          {"loginItems", loginItemsState(services.autostartFolder())}};
}

nlohmann::json desktopPictureState(const DesktopPicture& picture,
                                   const services::WallpaperPlace& place) {
  auto url = picture.url(place);
  nlohmann::json options = nlohmann::json::object();
  // Read apart from the picture, so either can be missing without the other. Values that are not
  // strings are skipped.
  if (auto values = picture.options(place)) {
    for (const auto& [key, value] : *values) {
      if (value.asString()) options[key] = *value.asString();
    }
  }
  return {{"desktopPicture", url ? nlohmann::json(url->path()) : nlohmann::json(nullptr)},
          {"options", options}};
}

nlohmann::json desktopIdentityState(const services::DesktopIdentity& identity) {
  // Indexed by the numeric value of identity.kind, so the names must stay in the order of that
  // enum, and a new kind needs its name here.
  static const char* kKinds[] = {"gnome", "xfce", "mate", "cinnamon", "kde", "other"};
  auto orNullText = [](const std::string& text) {
    return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
  };
  return {{"name", orNullText(identity.name)},
          {"kind", kKinds[static_cast<int>(identity.kind)]},
          {"from", orNullText(identity.source)}};
}

}  // namespace desktop
