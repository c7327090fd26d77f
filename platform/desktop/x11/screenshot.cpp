/*
 * Reads pixels back from the X server and repacks them as a cairo image. captureScreen is
 * captureDrawable on the root window. captureDrawable fetches the area, then converts it pixel by
 * pixel through the colour masks, so it does not depend on the server's pixel layout matching
 * cairo's.
 */
#include "platform/desktop/x11/screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

#include "platform/desktop/x11/error_trap.h"

namespace x11 {

namespace {

// The bits of a pixel value that one colour channel takes, as 0..255.
unsigned channel(unsigned long pixel, unsigned long mask) {
  // The loop below looks for the lowest set bit and would find none in an empty mask.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  // For mask 0xF800 the shift is 11 and the maximum 31, so a channel value of 16 gives 16 * 255 /
  // 31 = 131, and 31 gives 255.
  unsigned long maximum = mask >> shift;
  return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / maximum);
}

}  // namespace

cairo_surface_t* captureScreen(Connection& connection, Rect area) {
  return captureDrawable(connection, connection.root, area);
}

cairo_surface_t* captureDrawable(Connection& connection, unsigned long drawable, Rect area) {
  XImage* image = nullptr;
  {
    ErrorTrap trap(connection.display);  // BadMatch for an area off the screen
    image = XGetImage(connection.display, drawable, int(area.x), int(area.y), unsigned(area.width),
                      unsigned(area.height), AllPlanes, ZPixmap);
  }
  if (!image) return nullptr;
  // A pixmap has no visual of its own: its pixels are the screen's.
  if (!image->red_mask && !image->green_mask && !image->blue_mask) {
    Visual* visual = DefaultVisual(connection.display, DefaultScreen(connection.display));
    image->red_mask = visual->red_mask;
    image->green_mask = visual->green_mask;
    image->blue_mask = visual->blue_mask;
  }
  cairo_surface_t* result =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, image->width, image->height);
  cairo_surface_flush(result);
  unsigned char* data = cairo_image_surface_get_data(result);
  int stride = cairo_image_surface_get_stride(result);
  for (int y = 0; y < image->height; ++y) {
    // The stride counts bytes, so it is added before the cast to 32-bit pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < image->width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      row[x] = channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
               channel(pixel, image->blue_mask);
    }
  }
  // Cairo has to be told that its pixels were written directly, as it had to be flushed before.
  cairo_surface_mark_dirty(result);
  XDestroyImage(image);
  return result;
}

}  // namespace x11
