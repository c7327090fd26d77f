#pragma once

#include <map>
#include <string>

#include "render/animated_presentation.h"
#include "render/image_file.h"

namespace sim {

// What the simulated screen shows at this moment: the app's animations in flight at the point
// the virtual clock has reached, and the pixels of its images (named images from the bundle's
// resources, captured bitmaps, picture files).
class ScreenPresentation : public render::AnimatedPresentation {
 public:
  // Takes the animations in flight now, or none when SETTLED (each property at its end); only
  // valid while the app runs (or none runs).
  explicit ScreenPresentation(bool settled = false);

  cairo_surface_t* pixels(const mac::NSImage& image) const override;

  // The picture file's pixels, decoded once per presentation; nullptr when unreadable.
  cairo_surface_t* pictureFile(const std::string& path) const;

 private:
  mutable std::map<std::string, render::Surface> files_;
};

}  // namespace sim
