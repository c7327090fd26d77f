/*
 * Converts a file URI to a local path through GLib, copying the allocated string before freeing
 * it.
 */
#include "platform/desktop/services/picture_uri.h"

#include <glib.h>

namespace desktop::services {

std::optional<std::string> picturePathOfUri(const std::string& uri) {
  char* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
  if (!path) return std::nullopt;
  std::string picture = path;
  g_free(path);
  return picture;
}

}  // namespace desktop::services
