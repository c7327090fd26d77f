/*
 * Reads and changes the desktop picture through the wallpaper settings of the desktop found, and
 * turns service failures into log lines and NSError objects. Without such settings, reading gives
 * nothing and setting gives an error. Setting a picture first saves the wallpaper values in force,
 * filed under the path of the picture being replaced, so that choosing that path again restores
 * those values instead of only showing the file.
 */
#include "platform/desktop/desktop_picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <unistd.h>

#include <filesystem>

#include "platform/desktop/desktop_errors.h"
#include "platform/foundation/file_error.h"

using namespace mac;

namespace desktop {

namespace {

// Why the desktop cannot show the file: missing, unreadable, or no image it can load.
std::shared_ptr<NSError> pictureFileError(const std::string& path) {
  // With the error_code overloads a failing file query does not throw; a path whose status cannot
  // be read counts as missing. Existence is tested before permission so that a missing file is not
  // reported as a forbidden one.
  std::error_code failure;
  if (!std::filesystem::exists(path, failure)) {
    return model::fileError(model::kFileNoSuchFile, path, "there is no such file");
  }
  if (access(path.c_str(), R_OK) != 0) {
    return model::fileError(model::kFileNoPermission, path,
                            "you don\u2019t have permission to view it");
  }
  if (!std::filesystem::is_regular_file(path, failure) ||
      !gdk_pixbuf_get_file_info(path.c_str(), nullptr, nullptr)) {
    return model::fileError(model::kFileCorrupt, path, "it isn\u2019t in the correct format");
  }
  return nullptr;
}

// The detailed reason goes to the log, while the caller gets an error with a general text.
std::shared_ptr<NSError> desktopError(const services::Error& error) {
  reportDesktopError(error);
  return std::make_shared<NSError>(
      "NSCocoaErrorDomain", model::kFileWriteUnknown,
      Value::Dictionary{
          {"NSLocalizedDescription", Value("The desktop picture couldn\u2019t be changed.")}});
}

services::Error noWallpaperSetting() {
  return {services::ErrorKind::unavailable,
          "this desktop has no wallpaper setting the app can reach (it knows GNOME, Xfce, MATE, "
          "Cinnamon and KDE Plasma)"};
}

}  // namespace

DesktopPicture::DesktopPicture(services::DesktopKind desktop)
    : settings_(services::wallpaperSettingsOf(desktop)) {}

services::Result<services::ShownWallpaper> DesktopPicture::shown(
    const services::WallpaperPlace& place) const {
  if (!settings_) return noWallpaperSetting();
  return settings_->shown(place);
}

std::optional<NSURL> DesktopPicture::url(const services::WallpaperPlace& place) const {
  auto wallpaper = shown(place);
  if (!wallpaper.ok()) {
    reportDesktopError(wallpaper.error());
    return std::nullopt;
  }
  if (wallpaper.value().chosenPicture.empty()) return std::nullopt;
  return NSURL::fileURLWithPath(wallpaper.value().chosenPicture);
}

std::optional<Value::Dictionary> DesktopPicture::options(
    const services::WallpaperPlace& place) const {
  // Unlike url(), this gives nothing without logging why.
  if (!settings_) return std::nullopt;
  auto options = settings_->options(place);
  if (!options.ok()) return std::nullopt;
  Value::Dictionary values;
  for (const auto& [key, value] : options.value()) values.emplace(key, Value(value));
  return values;
}

std::shared_ptr<NSError> DesktopPicture::set(const NSURL& url,
                                             const services::WallpaperPlace& place,
                                             const Value::Dictionary& options) {
  if (!settings_) return desktopError(noWallpaperSetting());
  // Where one picture serves all monitors, they share the entry under the empty key; otherwise
  // each monitor has its own saved pictures.
  auto& replacedHere = replaced_[settings_->onePictureForAll() ? "" : place.monitor];
  // A picture this session replaced goes back with everything that went with it.
  if (auto replaced = replacedHere.find(url.path()); replaced != replacedHere.end()) {
    // With A shown, setting B saves A's values; setting A again ends here, without the file check
    // or the options passed in. Nothing is saved for B, so setting B once more takes the full path
    // below.
    services::Status status = settings_->restore(replaced->second);
    if (!status.ok()) return desktopError(status.error());
    return nullptr;
  }
  if (auto error = pictureFileError(url.path())) return error;
  // Both reads must come before show(), which replaces what they return; if either fails, the
  // desktop is left as it was.
  auto before = settings_->values(place);
  if (!before.ok()) return desktopError(before.error());
  auto shownBefore = settings_->shown(place);
  if (!shownBefore.ok()) return desktopError(shownBefore.error());

  std::map<std::string, std::string> chosenOptions;
  for (const auto& [key, value] : options) {
    // Options that are not text are dropped without an error.
    if (value.asString()) chosenOptions.emplace(key, *value.asString());
  }
  services::Status status = settings_->show(place, url.path(), chosenOptions);
  if (!status.ok()) return desktopError(status.error());
  const std::string& replacedPicture = shownBefore.value().chosenPicture;
  // Showing the same picture with other options saves nothing; otherwise the next call for that
  // path would bring back the old values and ignore its new options.
  if (!replacedPicture.empty() && replacedPicture != url.path()) {
    replacedHere.insert_or_assign(replacedPicture, before.value());
  }
  return nullptr;
}

}  // namespace desktop
