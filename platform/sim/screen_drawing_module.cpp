// The entry point of the module that draws the simulated screens (see screen_drawing.h).

#include "platform/sim/screen_drawing.h"
#include "platform/sim/screen_picture.h"
#include "platform/sim/screen_presentation.h"

namespace {

// Fits the table's three-argument signature. The presentation is built anew for each call, with
// its default of not settled, so a capture shows animations at the point the clock has reached.
render::Surface capturedWindowPixels(const sim::ServerWindow& window, mac::NSRect area,
                                     double scale) {
  return sim::windowPixels(window, area, scale, sim::ScreenPresentation());
}

std::pair<int, int> pixelSize(cairo_surface_t* pixels) {
  return {cairo_image_surface_get_width(pixels), cairo_image_surface_get_height(pixels)};
}

// The initialisers are positional, so their order must follow the fields of ScreenDrawing.
const sim::ScreenDrawing kDrawing{&sim::screenPixels, &capturedWindowPixels, &render::writePng,
                                  &pixelSize};

}  // namespace

extern "C" const sim::ScreenDrawing* stagecurtainScreenDrawing() {
  return &kDrawing;
}
