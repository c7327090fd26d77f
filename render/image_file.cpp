/*
 * Loads image files into cairo surfaces and writes surfaces as PNG. A file is decoded by
 * gdk-pixbuf, turned by its embedded orientation and converted pixel by pixel into a new surface,
 * which is destroyed with its last shared owner.
 */
#include "render/image_file.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>

namespace render {
namespace {

Surface adopt(cairo_surface_t* surface) {
  return Surface(surface, &cairo_surface_destroy);
}

// gdk-pixbuf gives straight RGB(A) bytes; cairo wants native-endian premultiplied ARGB words.
Surface surfaceFromPixbuf(GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* source = gdk_pixbuf_read_pixels(pixbuf);

  Surface surface = makeImageSurface(width, height);
  if (!surface) return nullptr;
  // Pending cairo drawing must be finished before the bytes are written directly, and cairo told
  // afterwards that they changed.
  cairo_surface_flush(surface.get());
  unsigned char* target = cairo_image_surface_get_data(surface.get());
  const int targetStride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by stride, because either side may pad a row beyond its pixels.
    const guchar* in = source + y * sourceStride;
    auto* out = reinterpret_cast<std::uint32_t*>(target + y * targetStride);
    for (int x = 0; x < width; ++x, in += channels) {
      const std::uint32_t a = alpha ? in[3] : 255;
      // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100, and at
      // alpha 255 the colour stays unchanged.
      auto premultiplied = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      out[x] = (a << 24) | (premultiplied(in[0]) << 16) | (premultiplied(in[1]) << 8) |
               premultiplied(in[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace

Surface makeImageSurface(int width, int height) {
  Surface surface = adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // On failure cairo returns an error surface, not null, so only the status tells.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
  return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

Surface loadImageFile(const std::string& path) {
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
  if (!pixbuf) {
    g_clear_error(&error);
    return nullptr;
  }
  // The result holds its own reference even when nothing had to be turned, so both pixbufs are
  // released.
  GdkPixbuf* oriented = gdk_pixbuf_apply_embedded_orientation(pixbuf);
  g_object_unref(pixbuf);
  Surface surface = oriented ? surfaceFromPixbuf(oriented) : nullptr;
  if (oriented) g_object_unref(oriented);
  return surface;
}

}  // namespace render
