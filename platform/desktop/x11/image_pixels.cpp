/*
 * Finds the cairo surface to draw for an image and fixes the renderer's view of the app's
 * animations at one moment. Loaded PNGs stay in the desktop host's state, keyed by their path.
 */
#include "platform/desktop/x11/image_pixels.h"

#include <map>
#include <string>

#include "platform/bundle.h"
#include "platform/desktop/cg_image.h"
#include "platform/desktop/host.h"
#include "platform/desktop/x11/animation_context.h"

namespace desktop {
namespace {
struct ImageFiles {
  std::map<std::string, render::Surface> files;
};
}  // namespace

DesktopPresentation::DesktopPresentation(desktop::Clock::time_point time)
    : AnimatedPresentation(animationsInFlight(time), animationTime(time)) {}

// The surface is borrowed: the bitmap or the file map still owns it, so callers must not destroy
// it.
cairo_surface_t* imagePixels(const mac::NSImage& image) {
  if (const mac::CGImageRef& bitmap = image.cgImage()) return bitmap->host->pixels.get();
  if (image.name().empty()) return nullptr;
  auto path = mac::NSBundle::mainBundle()->pathForResource(image.name(), "png");
  if (!path) return nullptr;
  auto& files = Host::current().state<ImageFiles>().files;
  auto found = files.find(*path);
  // Whatever the load returns is kept, so a file that changes on disk later is not read again.
  if (found == files.end()) found = files.emplace(*path, render::loadImageFile(*path)).first;
  return found->second.get();
}

}  // namespace desktop
