#include "platform/sim/animation_context.h"

#include <algorithm>
#include <cmath>

#include "platform/animation_context.h"
#include "platform/sim/process.h"
#include "platform/sim/virtual_clock.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {
namespace {

struct OpenGroup {
  const NSAnimationContext* context;
  std::vector<AnimatedChange> changes;
};

// The app's animation groups: those whose body runs now, and those still in flight.
struct AnimationState {
  std::vector<OpenGroup> openGroups;
  int animatorDepth = 0;
  std::vector<RunningAnimation> running;
};

AnimationState* existingAnimationState() {
  World& world = World::current();
  return world.appRunning() ? world.process().existingState<AnimationState>() : nullptr;
}

// On the run loop's microsecond ticks, so that a group ends exactly when its completion runs.
double endTime(double now, double duration) {
  return static_cast<double>(std::llround(now * 1e6) + std::llround(duration * 1e6)) / 1e6;
}

bool sameTarget(const std::weak_ptr<NSObject>& a, const std::weak_ptr<NSObject>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

// A new animation of a property takes over from the one in flight, as on a Mac: the older
// group no longer animates it. So clicks while the clock stands still keep no trail behind.
void supersede(std::vector<RunningAnimation>& running, const std::vector<AnimatedChange>& newer) {
  std::erase_if(running, [&](RunningAnimation& animation) {
    const std::size_t before = animation.changes.size();
    std::erase_if(animation.changes, [&](const AnimatedChange& change) {
      return change.target.expired() ||
             std::any_of(newer.begin(), newer.end(), [&](const AnimatedChange& taking) {
               return taking.property == change.property &&
                      sameTarget(taking.target, change.target);
             });
    });
    return before > 0 && animation.changes.empty();  // everything it moved has moved on
  });
}

}  // namespace

bool RunningAnimation::animates(const std::shared_ptr<NSObject>& target,
                                std::string_view property) const {
  return std::any_of(changes.begin(), changes.end(), [&](const AnimatedChange& change) {
    return change.property == property && change.target.lock() == target;
  });
}

const AnimatedChange* RunningAnimation::change(const NSObject& target,
                                               std::string_view property) const {
  for (const AnimatedChange& change : changes) {
    if (change.property == property && change.target.lock().get() == &target) return &change;
  }
  return nullptr;
}

double RunningAnimation::progress(double now) const {
  if (duration <= 0) return 1;
  const double linear = std::clamp((now - begins()) / duration, 0.0, 1.0);
  return linear * linear * (3 - 2 * linear);
}

std::vector<RunningAnimation> runningAnimations() {
  AnimationState* state = existingAnimationState();
  if (!state) return {};
  const double now = World::current().now();
  std::vector<RunningAnimation> running;
  std::copy_if(state->running.begin(), state->running.end(), std::back_inserter(running),
               [now](const RunningAnimation& animation) { return animation.endsAt > now; });
  return running;
}

nlohmann::json animationsState() {
  const double now = World::current().now();
  nlohmann::json animations = nlohmann::json::array();
  for (const RunningAnimation& animation : runningAnimations()) {
    nlohmann::json properties = nlohmann::json::array();
    for (const AnimatedChange& change : animation.changes) properties.push_back(change.property);
    animations.push_back({{"duration", animation.duration},
                          {"remaining", animation.endsAt - now},
                          {"properties", properties}});
  }
  return animations;
}

void noteAnimatableChange(NSObject& target, const std::string& property, AnimatedValue from) {
  AnimationState* state = existingAnimationState();
  if (!state || state->openGroups.empty()) return;
  OpenGroup& group = state->openGroups.back();
  if (group.context->duration() <= 0) return;
  if (state->animatorDepth == 0 && !group.context->allowsImplicitAnimation()) return;
  std::weak_ptr<NSObject> changed = target.weak_from_this();
  const bool known =
      std::any_of(group.changes.begin(), group.changes.end(), [&](const AnimatedChange& change) {
        return change.property == property && sameTarget(change.target, changed);
      });
  if (!known) group.changes.push_back({changed, property, std::move(from)});
}

AnimatorScope::AnimatorScope() {
  ++World::current().process().state<AnimationState>().animatorDepth;
}

AnimatorScope::~AnimatorScope() {
  --World::current().process().state<AnimationState>().animatorDepth;
}

}  // namespace sim

void NSAnimationContext::runAnimationGroup(const Changes& changes) {
  runAnimationGroup(changes, nullptr);
}

void NSAnimationContext::runAnimationGroup(const Changes& changes,
                                           std::function<void()> completionHandler) {
  sim::World& world = sim::World::current();
  auto& state = world.process().state<sim::AnimationState>();
  NSAnimationContext context;
  state.openGroups.push_back({&context, {}});
  changes(context);
  std::vector<sim::AnimatedChange> animated = std::move(state.openGroups.back().changes);
  state.openGroups.pop_back();

  const double now = world.now();
  if (context.duration() > 0) sim::supersede(state.running, animated);
  std::erase_if(state.running,
                [now](const sim::RunningAnimation& animation) { return animation.endsAt <= now; });
  if (context.duration() > 0) {
    state.running.push_back(
        {context.duration(), sim::endTime(now, context.duration()), std::move(animated)});
  }
  if (completionHandler) world.clock().schedule(context.duration(), std::move(completionHandler));
}
