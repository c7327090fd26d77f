/*
 * Finds the pixels behind an image, from the bitmap it carries or else from a PNG of its name in
 * the main bundle. The animations and the time are taken once, at construction.
 */
#include "platform/sim/screen_presentation.h"

#include "platform/bundle.h"
#include "platform/sim/animation_context.h"
#include "platform/sim/cg_image.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {

ScreenPresentation::ScreenPresentation(bool settled)
    : AnimatedPresentation(settled ? std::vector<model::RunningAnimation>{} : runningAnimations(),
                           World::current().now()) {}

cairo_surface_t* ScreenPresentation::pixels(const NSImage& image) const {
  if (const CGImageRef& bitmap = image.cgImage()) return bitmap->host->pixels();
  if (image.name().empty() || !World::current().appRunning()) return nullptr;
  auto path = NSBundle::mainBundle()->pathForResource(image.name(), "png");
  return path ? pictureFile(*path) : nullptr;
}

cairo_surface_t* ScreenPresentation::pictureFile(const std::string& path) const {
  auto found = files_.find(path);
  // The map owns the surface, so the returned pointer lasts as long as this presentation. An
  // unreadable file is kept as null and not tried again.
  if (found == files_.end()) found = files_.emplace(path, render::loadImageFile(path)).first;
  return found->second.get();
}

}  // namespace sim
