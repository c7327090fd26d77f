#pragma once

#include <cairo.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/sim/world.h"
#include "render/image_file.h"

// A pixel, its colour components from 0 to 1 (not premultiplied).
struct Pixel {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;
};
void PrintTo(const Pixel& pixel, std::ostream* out);

Pixel pixelAt(cairo_surface_t* surface, int x, int y);
// Within a few levels of the colour in every component.
bool looksLike(const Pixel& pixel, const mac::CGColorRef& color, double tolerance = 0.04);

// What the screen shows now, taken on the app's main thread.
render::Surface screenshot(sim::World& world, std::size_t screen = 0);
// The pixel that shows the point (global points) of the screen.
Pixel pixelAtPoint(sim::World& world, cairo_surface_t* shot, mac::NSPoint point,
                   std::size_t screen = 0);

// An image file of one colour, in the format gdk-pixbuf saves by that name ("png", "jpeg").
void writeSolidImage(const std::string& path, int width, int height, const mac::CGColorRef& color,
                     const std::string& format);
