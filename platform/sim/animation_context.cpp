/*
 * Ties the app process's animation groups to the virtual clock, so that a group runs at the
 * clock's present time, property changes are noted against it, and the animations still in flight
 * can be listed.
 */
#include "platform/sim/animation_context.h"

#include "platform/animation_context.h"
#include "platform/model/seam_host.h"
#include "platform/sim/process.h"
#include "platform/sim/virtual_clock.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {
namespace {

// Gives null when the app is not running or its process holds no AnimationGroups yet, so callers
// must check; a change noted in that state is dropped.
model::AnimationGroups* existingAnimationGroups() {
  World& world = World::current();
  return world.appRunning() ? world.process().existingState<model::AnimationGroups>() : nullptr;
}

}  // namespace

std::vector<RunningAnimation> runningAnimations() {
  model::AnimationGroups* groups = existingAnimationGroups();
  return groups ? groups->inFlight(World::current().now()) : std::vector<RunningAnimation>{};
}

}  // namespace sim

namespace model {

void SeamHost::noteAnimatableChange(NSObject& target, const std::string& property,
                                    AnimatedValue from) {
  if (AnimationGroups* groups = sim::existingAnimationGroups()) {
    groups->noteChange(target, property, std::move(from));
  }
}

void SeamHost::enterAnimator() {
  sim::World::current().process().state<AnimationGroups>().enterAnimator();
}

void SeamHost::leaveAnimator() {
  sim::World::current().process().state<AnimationGroups>().leaveAnimator();
}

}  // namespace model

void NSAnimationContext::runAnimationGroup(const Changes& changes) {
  runAnimationGroup(changes, nullptr);
}

void NSAnimationContext::runAnimationGroup(const Changes& changes,
                                           std::function<void()> completionHandler) {
  sim::World& world = sim::World::current();
  NSAnimationContext context;
  world.process().state<model::AnimationGroups>().run(changes, context, world.now());
  // The duration is read after the group has run with this context, so one set on it meanwhile
  // counts. A null handler schedules nothing.
  if (completionHandler) world.clock().schedule(context.duration(), std::move(completionHandler));
}
