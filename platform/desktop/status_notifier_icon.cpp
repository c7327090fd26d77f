/*
 * Draws a cairo image into a square bitmap for each requested size, in the order given, and
 * converts it to plain ARGB bytes. Cairo does the scaling on a temporary surface, whose pixels are
 * then read back one by one.
 */
#include "platform/desktop/status_notifier_icon.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace desktop {

namespace {

services::IconPixmap pixmapOf(cairo_surface_t* image, int size) {
  cairo_surface_t* square = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(square);
  const double width = cairo_image_surface_get_width(image);
  const double height = cairo_image_surface_get_height(image);
  // An empty image would divide by zero below; it gives a fully transparent square instead.
  if (width > 0 && height > 0) {
    // The smaller ratio makes the whole image fit. For 48x24 in a 24 square, scale is min(0.5, 1)
    // = 0.5, so it is drawn 24x12 and moved down by 6.
    const double scale = std::min(size / width, size / height);
    cairo_translate(cr, (size - width * scale) / 2, (size - height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  // Drawing must be finished before the pixels are read directly from memory.
  cairo_surface_flush(square);

  services::IconPixmap pixmap{size, size, {}};
  pixmap.argb.reserve(static_cast<std::size_t>(size) * size * 4);
  const unsigned char* data = cairo_image_surface_get_data(square);
  const int stride = cairo_image_surface_get_stride(square);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint32_t pixel = 0;  // cairo's: premultiplied, in the machine's byte order
      std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
      const std::uint32_t alpha = pixel >> 24;
      auto channel = [&](int shift) {
        const std::uint32_t value = (pixel >> shift) & 0xFF;
        // Undoes the premultiplication, rounding to nearest: alpha 128 with value 64 gives (16320
        // + 64) / 128 = 128. Alpha 0 gives 0, which avoids the division.
        return static_cast<std::uint8_t>(
            alpha ? std::min<std::uint32_t>(255, (value * 255 + alpha / 2) / alpha) : 0);
      };
      // Pushed byte by byte, so the order is A, R, G, B whatever the machine's byte order.
      pixmap.argb.push_back(static_cast<std::uint8_t>(alpha));
      pixmap.argb.push_back(channel(16));
      pixmap.argb.push_back(channel(8));
      pixmap.argb.push_back(channel(0));
    }
  }
  cairo_surface_destroy(square);
  return pixmap;
}

}  // namespace

std::vector<services::IconPixmap> iconPixmaps(cairo_surface_t* image,
                                              const std::vector<int>& sizes) {
  std::vector<services::IconPixmap> pixmaps;
  for (int size : sizes) pixmaps.push_back(pixmapOf(image, size));
  return pixmaps;
}

}  // namespace desktop
