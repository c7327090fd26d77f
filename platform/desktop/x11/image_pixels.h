#pragma once

#include <cairo.h>

#include "platform/desktop/event_loop.h"
#include "platform/image.h"
#include "render/animated_presentation.h"

namespace desktop {

// The pixels of an image: a bitmap's own, or the bundle's PNG of its name (read once).
cairo_surface_t* imagePixels(const mac::NSImage& image);

// What the renderer draws on the desktop at TIME: the app's animations where they have got
// to, the model's values elsewhere, and the images' pixels.
class DesktopPresentation : public render::AnimatedPresentation {
 public:
  explicit DesktopPresentation(desktop::Clock::time_point time = desktop::Clock::now());
  cairo_surface_t* pixels(const mac::NSImage& image) const override { return imagePixels(image); }
};

}  // namespace desktop
