// Wallpaper and icon pictures: any bytes as an image file, decoded by gdk-pixbuf through our
// image reader. What it decodes is a surface of a real size; what it cannot is no picture.

#include <cairo.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "render/image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = (std::filesystem::temp_directory_path() /
                                   ("stagecurtain-fuzz-image-" + std::to_string(getpid())))
                                      .string();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  render::Surface image = render::loadImageFile(path);
  if (image && (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS ||
                cairo_image_surface_get_width(image.get()) <= 0 ||
                cairo_image_surface_get_height(image.get()) <= 0))
    std::abort();
  return 0;
}
