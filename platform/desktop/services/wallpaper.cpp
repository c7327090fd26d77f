/*
 * Reads and writes the GNOME background settings, and reads whether the desktop prefers a dark
 * style. Each function opens the settings it needs and keeps nothing between calls. A failure to
 * open or read is handed on unchanged to the caller.
 */
#include "platform/desktop/services/wallpaper.h"

#include "platform/desktop/services/desktop_settings.h"

namespace desktop::services {

namespace {

constexpr const char* kSchema = "org.gnome.desktop.background";
constexpr const char* kPictureUri = "picture-uri";
constexpr const char* kPictureUriDark = "picture-uri-dark";
constexpr const char* kPictureOptions = "picture-options";
constexpr const char* kPrimaryColour = "primary-color";

}  // namespace

Result<Wallpaper> readWallpaper() {
  auto settings = DesktopSettings::open(kSchema);
  if (!settings.ok()) return settings.error();
  Wallpaper wallpaper;
  // Pairs each key with the member it fills. The first key that fails ends the read, so a caller
  // never gets a half-filled Wallpaper. A new member needs an entry here and in writeWallpaper().
  for (auto [key, field] : {std::pair{kPictureUri, &Wallpaper::pictureUri},
                            std::pair{kPictureUriDark, &Wallpaper::pictureUriDark},
                            std::pair{kPictureOptions, &Wallpaper::pictureOptions}}) {
    auto value = settings.value().string(key);
    if (!value.ok()) return value.error();
    wallpaper.*field = value.value();
  }
  return wallpaper;
}

Result<std::string> readWallpaperColour() {
  auto settings = DesktopSettings::open(kSchema);
  if (!settings.ok()) return settings.error();
  return settings.value().string(kPrimaryColour);
}

Result<bool> prefersDarkStyle() {
  auto settings = DesktopSettings::open("org.gnome.desktop.interface");
  if (!settings.ok()) return settings.error();
  auto scheme = settings.value().string("color-scheme");
  if (!scheme.ok()) return scheme.error();
  // Only this exact value counts as dark; default and prefer-light both give false.
  return scheme.value() == "prefer-dark";
}

Status writeWallpaper(const Wallpaper& wallpaper) {
  auto settings = DesktopSettings::open(kSchema);
  if (!settings.ok()) return settings.error();
  // Hands over all three keys in one call, the same three that readWallpaper() fills.
  return settings.value().setStrings({{kPictureUri, wallpaper.pictureUri},
                                      {kPictureUriDark, wallpaper.pictureUriDark},
                                      {kPictureOptions, wallpaper.pictureOptions}});
}

}  // namespace desktop::services
