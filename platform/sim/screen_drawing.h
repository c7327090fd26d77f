#pragma once

#include <cairo.h>

#include <cstddef>
#include <string>
#include <utility>

#include "platform/geometry.h"
#include "render/image_file.h"

namespace sim {

class World;
struct ServerWindow;

// What draws the simulated screens (the renderer with cairo, pango, gdk-pixbuf and libpng)
// lives in a module of the bundle, Contents/PlugIns/ScreenDrawing.so, loaded the first time
// something is drawn: a launch that never draws does not pay for loading those libraries.
struct ScreenDrawing {
  // What screen `index` shows now (see screen_picture.h); call it on the app's main thread.
  render::Surface (*screenPixels)(World& world, std::size_t index, bool settled);
  // A window's own pixels in the area (global points) at the scale, as a capture gets them.
  render::Surface (*windowPixels)(const ServerWindow& window, mac::NSRect area, double scale);
  // Writes the pixels as a PNG file; false when it cannot be written.
  bool (*writePng)(cairo_surface_t* pixels, const std::string& path);
  // The pixels' width and height.
  std::pair<int, int> (*pixelSize)(cairo_surface_t* pixels);
};

// The module of the bundle at `bundlePath`, loaded once; nullptr, with `fault` saying why, when
// it cannot be loaded.
const ScreenDrawing* screenDrawing(const std::string& bundlePath, std::string& fault);

// The module's table from the running world's bundle; nullptr (the fault said once on standard
// error) when it cannot be loaded.
const ScreenDrawing* screenDrawing();

}  // namespace sim

// The module's one entry point.
extern "C" const sim::ScreenDrawing* stagecurtainScreenDrawing();
