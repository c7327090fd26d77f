#pragma once

#include <cairo.h>

#include "platform/image.h"
#include "render/presentation.h"

namespace desktop {

// The pixels of an image: a bitmap's own, or the bundle's PNG of its name (read once).
cairo_surface_t* imagePixels(const mac::NSImage& image);

// What the renderer draws on the desktop: the model's values, with the images' pixels.
class DesktopPresentation : public render::Presentation {
 public:
  cairo_surface_t* pixels(const mac::NSImage& image) const override { return imagePixels(image); }
};

}  // namespace desktop
