#include "render/animated_presentation.h"

#include <utility>

using namespace mac;

namespace render {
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

// The value on screen at `now`. Each animation of the property goes from where the screen
// showed it when the animation began (an earlier one may still have been on its way) to the
// value the model took next, the newest to the model value.
template <class T>
T presented(const std::vector<AnimatedPresentation::Step>& steps, const T& model, double now) {
  if (steps.empty()) return model;
  std::optional<T> shown;
  for (std::size_t step = 0; step < steps.size(); ++step) {
    const T* from = std::get_if<T>(&steps[step].change->from);
    if (!from) return model;
    const T* next =
        step + 1 < steps.size() ? std::get_if<T>(&steps[step + 1].change->from) : &model;
    if (!next) return model;
    // Where this step had got when the next one began, or now for the newest.
    const double at = step + 1 < steps.size() ? steps[step + 1].animation->begins() : now;
    shown = between(shown.value_or(*from), *next, steps[step].animation->progress(at));
  }
  return *shown;
}

}  // namespace

AnimatedPresentation::AnimatedPresentation(std::vector<model::RunningAnimation> running, double now)
    : running_(std::move(running)), now_(now) {}

std::vector<AnimatedPresentation::Step> AnimatedPresentation::inFlight(const NSObject& target,
                                                                       const char* property) const {
  std::vector<Step> steps;
  for (const model::RunningAnimation& animation : running_) {
    if (const model::AnimatedChange* change = animation.change(target, property)) {
      steps.push_back({&animation, change});
    }
  }
  return steps;
}

NSRect AnimatedPresentation::frame(const NSView& view) const {
  return presented(inFlight(view, "frame"), view.frame(), now_);
}

std::optional<CGColorRef> AnimatedPresentation::backgroundColor(const CALayer& layer) const {
  return presented(inFlight(layer, "backgroundColor"), layer.backgroundColor(), now_);
}

std::optional<CGColorRef> AnimatedPresentation::borderColor(const CALayer& layer) const {
  return presented(inFlight(layer, "borderColor"), layer.borderColor(), now_);
}

CGFloat AnimatedPresentation::borderWidth(const CALayer& layer) const {
  return presented(inFlight(layer, "borderWidth"), layer.borderWidth(), now_);
}

CGFloat AnimatedPresentation::cornerRadius(const CALayer& layer) const {
  return presented(inFlight(layer, "cornerRadius"), layer.cornerRadius(), now_);
}

}  // namespace render
