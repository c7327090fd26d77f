// The picture-uri values of the desktop's settings: any text, which any program of the session
// can write. What names a file gives an absolute path, which our own URI of it names again.

#include <glib.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/desktop/services/picture_uri.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string uri(reinterpret_cast<const char*>(data), size);
  const auto path = desktop::services::picturePathOfUri(uri);
  if (!path) return 0;
  if (path->empty() || path->front() != '/' || path->find('\0') != std::string::npos) std::abort();
  char* again = g_filename_to_uri(path->c_str(), nullptr, nullptr);
  if (!again || desktop::services::picturePathOfUri(again) != path) std::abort();
  g_free(again);
  return 0;
}
