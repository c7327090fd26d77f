#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/animation_context.h"
#include "render/image_file.h"
#include "render/presentation.h"

namespace sim {

// What the simulated screen shows at this moment: the app's animations in flight at the point
// the virtual clock has reached, and the pixels of its images (named images from the bundle's
// resources, captured bitmaps, picture files).
class ScreenPresentation : public render::Presentation {
 public:
  // Takes the animations in flight now; only valid while the app runs (or none runs).
  ScreenPresentation();

  mac::NSRect frame(const mac::NSView& view) const override;
  std::optional<mac::CGColorRef> backgroundColor(const mac::CALayer& layer) const override;
  std::optional<mac::CGColorRef> borderColor(const mac::CALayer& layer) const override;
  mac::CGFloat borderWidth(const mac::CALayer& layer) const override;
  mac::CGFloat cornerRadius(const mac::CALayer& layer) const override;
  cairo_surface_t* pixels(const mac::NSImage& image) const override;

  // The picture file's pixels, decoded once per presentation; nullptr when unreadable.
  cairo_surface_t* pictureFile(const std::string& path) const;

  // One animation in flight of a property.
  struct Step {
    const RunningAnimation* animation;
    const AnimatedChange* change;
  };

 private:
  // The animations in flight of that property of the target, oldest first.
  std::vector<Step> inFlight(const mac::NSObject& target, const char* property) const;

  double now_;
  std::vector<RunningAnimation> running_;
  mutable std::map<std::string, render::Surface> files_;
};

}  // namespace sim
