#include "platform/animation_context.h"

#include <chrono>

#include "platform/desktop/host.h"
#include "platform/model/animatable_change.h"

using namespace mac;

// The windows show the model values as soon as a group has set them; a group's completion
// handler runs on the main loop once its duration has passed, as on a Mac.

void model::noteAnimatableChange(NSObject&, const std::string&, AnimatedValue) {}

model::AnimatorScope::AnimatorScope() = default;

model::AnimatorScope::~AnimatorScope() = default;

void NSAnimationContext::runAnimationGroup(const Changes& changes) {
  runAnimationGroup(changes, nullptr);
}

void NSAnimationContext::runAnimationGroup(const Changes& changes,
                                           std::function<void()> completionHandler) {
  NSAnimationContext context;
  changes(context);
  if (!completionHandler) return;
  const auto duration = std::chrono::duration_cast<x11::Clock::duration>(
      std::chrono::duration<double>(context.duration() > 0 ? context.duration() : 0));
  x11::addTimer(desktop::Host::current().loop(), duration, std::move(completionHandler));
}
