/*
 * Takes screenshots of the simulated screens, reads single pixels out of them as plain colours and
 * compares those with expected colours; it also writes one-colour image files. A test usually
 * takes a screenshot, maps a point to its pixel with the same screen index, and checks the colour
 * with a tolerance.
 */
#include "tests/support/screen_pixels.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/sim/displays.h"
#include "platform/sim/screen_drawing.h"
#include "platform/sim/world.h"

using namespace mac;

void PrintTo(const Pixel& pixel, std::ostream* out) {
  *out << "rgba(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ", " << pixel.alpha
       << ")";
}

Pixel pixelAt(cairo_surface_t* surface, int x, int y) {
  // Finishes pending drawing, so that the memory read below is up to date. X and y must lie inside
  // the surface; they are not checked.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Reads the surface as 32-bit ARGB: one native-endian word per pixel, alpha in the top byte,
  // colours premultiplied by it. The stride is in bytes, so it is applied before the cast.
  const std::uint32_t word = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
  const double alpha = ((word >> 24) & 0xff) / 255.0;
  auto component = [&](int shift) {
    // Dividing by alpha undoes the premultiplication: 0x80400000 has alpha 128/255 and red 64/255,
    // which gives red 0.5. A fully transparent pixel has no colour to recover and gives zeros.
    return alpha > 0 ? ((word >> shift) & 0xff) / 255.0 / alpha : 0.0;
  };
  return {component(16), component(8), component(0), alpha};
}

bool looksLike(const Pixel& pixel, const CGColorRef& color, double tolerance) {
  // The default tolerance of 0.04 is 10.2 levels of 255, so a component 10 levels off passes and
  // one 11 off fails.
  return std::abs(pixel.red - color.red) <= tolerance &&
         std::abs(pixel.green - color.green) <= tolerance &&
         std::abs(pixel.blue - color.blue) <= tolerance &&
         std::abs(pixel.alpha - color.alpha) <= tolerance;
}

render::Surface screenshot(sim::World& world, std::size_t screen) {
  std::string fault;
  const sim::ScreenDrawing* drawing = sim::screenDrawing(world.bundlePath(), fault);
  if (!drawing) throw std::runtime_error("cannot draw the screens: " + fault);
  render::Surface shot;
  world.act([&] { shot = drawing->screenPixels(world, screen, false); });
  if (!shot) throw std::runtime_error("no screen " + std::to_string(screen));
  return shot;
}

Pixel pixelAtPoint(sim::World& world, cairo_surface_t* shot, NSPoint point, std::size_t screen) {
  const auto& shown = *world.displays().windowServer().screens().at(screen);
  const NSRect frame = shown.frame();
  const double scale = shown.backingScaleFactor();
  const double top = frame.origin.y + frame.size.height;
  // Global points count upwards and rows count downwards, so y is measured from the frame's top
  // edge. On a screen at the origin, 900 points high with scale 2, the point (10, 890) is pixel
  // (20, 20).
  return pixelAt(shot, static_cast<int>(std::floor((point.x - frame.origin.x) * scale)),
                 static_cast<int>(std::floor((top - point.y) * scale)));
}

void writeSolidImage(const std::string& path, int width, int height, const CGColorRef& color,
                     const std::string& format) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, false, 8, width, height);
  auto level = [](double component) { return static_cast<guint32>(std::lround(component * 255)); };
  // Each component becomes a byte, 0.5 giving 128, and the bytes are packed as RGBA. The alpha
  // byte is fixed at 0xff: the colour's own alpha is not used.
  gdk_pixbuf_fill(pixbuf, (level(color.red) << 24) | (level(color.green) << 16) |
                              (level(color.blue) << 8) | 0xff);
  GError* error = nullptr;
  const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), format.c_str(), &error, nullptr);
  g_object_unref(pixbuf);
  g_clear_error(&error);
  if (!saved) throw std::runtime_error("cannot write " + path);
}
