#include "platform/sim/screen_presentation.h"

#include "platform/bundle.h"
#include "platform/sim/cg_image.h"
#include "platform/sim/world.h"

namespace sim {
namespace {

double between(double from, double to, double progress) {
  return from + (to - from) * progress;
}

std::optional<CGColorRef> between(const std::optional<CGColorRef>& from,
                                  const std::optional<CGColorRef>& to, double progress) {
  if (!from || !to) return progress < 1 ? from : to;
  return CGColorRef{
      between(from->red, to->red, progress), between(from->green, to->green, progress),
      between(from->blue, to->blue, progress), between(from->alpha, to->alpha, progress)};
}

NSRect between(NSRect from, NSRect to, double progress) {
  return NSMakeRect(between(from.origin.x, to.origin.x, progress),
                    between(from.origin.y, to.origin.y, progress),
                    between(from.size.width, to.size.width, progress),
                    between(from.size.height, to.size.height, progress));
}

// The value on screen: the model value, or on its way there from where the animation began.
template <class T>
T presented(const AnimatedChange* change, const T& model, double progress) {
  if (!change) return model;
  const T* from = std::get_if<T>(&change->from);
  return from ? between(*from, model, progress) : model;
}

}  // namespace

ScreenPresentation::ScreenPresentation()
    : now_(World::current().now()), running_(runningAnimations()) {}

const AnimatedChange* ScreenPresentation::inFlight(const NSObject& target, const char* property,
                                                   double* progress) const {
  for (auto animation = running_.rbegin(); animation != running_.rend(); ++animation) {
    if (const AnimatedChange* change = animation->change(target, property)) {
      *progress = animation->progress(now_);
      return change;
    }
  }
  return nullptr;
}

NSRect ScreenPresentation::frame(const NSView& view) const {
  double progress = 1;
  return presented(inFlight(view, "frame", &progress), view.frame(), progress);
}

std::optional<CGColorRef> ScreenPresentation::backgroundColor(const CALayer& layer) const {
  double progress = 1;
  return presented(inFlight(layer, "backgroundColor", &progress), layer.backgroundColor(),
                   progress);
}

std::optional<CGColorRef> ScreenPresentation::borderColor(const CALayer& layer) const {
  double progress = 1;
  return presented(inFlight(layer, "borderColor", &progress), layer.borderColor(), progress);
}

CGFloat ScreenPresentation::borderWidth(const CALayer& layer) const {
  double progress = 1;
  return presented(inFlight(layer, "borderWidth", &progress), layer.borderWidth(), progress);
}

CGFloat ScreenPresentation::cornerRadius(const CALayer& layer) const {
  double progress = 1;
  return presented(inFlight(layer, "cornerRadius", &progress), layer.cornerRadius(), progress);
}

cairo_surface_t* ScreenPresentation::pixels(const NSImage& image) const {
  if (const CGImageRef& bitmap = image.cgImage()) return bitmap->pixels.get();
  if (image.name().empty() || !World::current().appRunning()) return nullptr;
  auto path = NSBundle::mainBundle()->pathForResource(image.name(), "png");
  return path ? pictureFile(*path) : nullptr;
}

cairo_surface_t* ScreenPresentation::pictureFile(const std::string& path) const {
  auto found = files_.find(path);
  if (found == files_.end()) found = files_.emplace(path, render::loadImageFile(path)).first;
  return found->second.get();
}

}  // namespace sim
