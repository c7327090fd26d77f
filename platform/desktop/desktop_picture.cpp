#include "platform/desktop/desktop_picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <unistd.h>

#include <filesystem>

#include "platform/desktop/desktop_errors.h"
#include "platform/desktop/services/picture_uri.h"
#include "platform/desktop/services/wallpaper.h"
#include "platform/model/file_error.h"

using namespace mac;

namespace desktop {

namespace {

// Why the desktop cannot show the file: missing, unreadable, or no image it can load.
std::shared_ptr<NSError> pictureFileError(const std::string& path) {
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

std::shared_ptr<NSError> desktopError(const services::Error& error) {
  reportDesktopError(error);
  return std::make_shared<NSError>(
      "NSCocoaErrorDomain", model::kFileWriteUnknown,
      Value::Dictionary{
          {"NSLocalizedDescription", Value("The desktop picture couldn\u2019t be changed.")}});
}

std::optional<std::string> uriOf(const NSURL& url) {
  char* uri = g_filename_to_uri(url.path().c_str(), nullptr, nullptr);
  if (!uri) return std::nullopt;
  std::string text = uri;
  g_free(uri);
  return text;
}

}  // namespace

std::optional<NSURL> DesktopPicture::url() const {
  auto wallpaper = services::readWallpaper();
  if (!wallpaper.ok()) {
    reportDesktopError(wallpaper.error());
    return std::nullopt;
  }
  auto path = services::picturePathOfUri(wallpaper.value().pictureUri);
  if (!path) return std::nullopt;
  return NSURL::fileURLWithPath(*path);
}

std::optional<Value::Dictionary> DesktopPicture::options() const {
  auto wallpaper = services::readWallpaper();
  if (!wallpaper.ok()) return std::nullopt;
  return Value::Dictionary{{kOptionsKey, Value(wallpaper.value().pictureOptions)}};
}

std::shared_ptr<NSError> DesktopPicture::set(const NSURL& url, const Value::Dictionary& options) {
  if (auto error = pictureFileError(url.path())) return error;
  auto before = services::readWallpaper();
  if (!before.ok()) return desktopError(before.error());
  std::optional<std::string> uri = uriOf(url);
  if (!uri) return model::fileError(model::kFileNoSuchFile, url.path(), "there is no such file");

  services::Wallpaper after = before.value();
  after.pictureUri = *uri;
  auto replaced = replacedDarkPictures_.find(*uri);
  after.pictureUriDark = replaced != replacedDarkPictures_.end() ? replaced->second : *uri;
  auto chosenOptions = options.find(kOptionsKey);
  if (chosenOptions != options.end() && chosenOptions->second.asString()) {
    after.pictureOptions = *chosenOptions->second.asString();
  }
  if (after == before.value()) return nullptr;
  services::Status status = services::writeWallpaper(after);
  if (!status.ok()) return desktopError(status.error());
  if (before.value().pictureUri != after.pictureUri) {
    replacedDarkPictures_.insert_or_assign(before.value().pictureUri,
                                           before.value().pictureUriDark);
  }
  return nullptr;
}

}  // namespace desktop
