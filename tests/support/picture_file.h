#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <filesystem>
#include <string>

// Writes a PNG picture of one colour (0xRRGGBBAA) at PATH; gives the path.
inline std::string writePicture(const std::filesystem::path& path,
                                std::uint32_t colour = 0x336699ff, int width = 64,
                                int height = 40) {
  GdkPixbuf* pixels = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  gdk_pixbuf_fill(pixels, colour);
  gdk_pixbuf_save(pixels, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(pixels);
  return path.string();
}
