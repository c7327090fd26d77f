/*
 * Tracks which properties are animating and until when. While a group's body runs, run() keeps an
 * entry for it on a stack and noteChange() adds old values to the top entry; when the body
 * returns, the collected changes become a running animation and are taken away from earlier ones.
 * Times come from the caller, so nothing expires by itself: finished groups are dropped by a later
 * run() and filtered out by inFlight().
 */
#include "platform/model/animation_groups.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace mac;

namespace model {
namespace {

// On microsecond ticks, so that a group ends exactly when a completion handler scheduled for
// its duration runs.
double endTime(double now, double duration) {
  // Each term is rounded to whole microseconds before the sum: now 1.1 and duration 0.25 give
  // 1100000 + 250000 ticks, so 1.35.
  return static_cast<double>(std::llround(now * 1e6) + std::llround(duration * 1e6)) / 1e6;
}

// Compares ownership rather than locked pointers, so neither object has to be alive.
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
    // A group that had no changes to begin with stays until its time is up.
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

bool RunningAnimation::animatesAny(const NSObject& target) const {
  return std::any_of(changes.begin(), changes.end(), [&](const AnimatedChange& change) {
    return change.target.lock().get() == &target;
  });
}

double RunningAnimation::progress(double now) const {
  if (duration <= 0) return 1;
  const double linear = std::clamp((now - begins()) / duration, 0.0, 1.0);
  // A quarter of the way through gives 0.0625 * 2.5 = 0.15625, and halfway gives 0.5.
  return linear * linear * (3 - 2 * linear);
}

void AnimationGroups::run(const NSAnimationContext::Changes& changes, NSAnimationContext& context,
                          double now) {
  open_.push_back({&context, {}});
  changes(context);
  std::vector<AnimatedChange> animated = std::move(open_.back().changes);
  open_.pop_back();

  // The duration is read after the body, which may have set it. Superseding comes before the new
  // group is added, since that group would otherwise match its own changes.
  if (context.duration() > 0) supersede(running_, animated);
  std::erase_if(running_,
                [now](const RunningAnimation& animation) { return animation.endsAt <= now; });
  if (context.duration() > 0) {
    running_.push_back({context.duration(), endTime(now, context.duration()), std::move(animated)});
  }
}

void AnimationGroups::noteChange(NSObject& target, const std::string& property,
                                 AnimatedValue from) {
  if (open_.empty()) return;
  OpenGroup& group = open_.back();
  if (group.context->duration() <= 0) return;
  if (animatorDepth_ == 0 && !group.context->allowsImplicitAnimation()) return;
  std::weak_ptr<NSObject> changed = target.weak_from_this();
  const bool known =
      std::any_of(group.changes.begin(), group.changes.end(), [&](const AnimatedChange& change) {
        return change.property == property && sameTarget(change.target, changed);
      });
  // Only the first old value in a group counts: a width going from 0 to 2 and then to 5 animates
  // from 0.
  if (!known) group.changes.push_back({changed, property, std::move(from)});
}

std::vector<RunningAnimation> AnimationGroups::inFlight(double now) const {
  std::vector<RunningAnimation> running;
  std::copy_if(running_.begin(), running_.end(), std::back_inserter(running),
               [now](const RunningAnimation& animation) { return animation.endsAt > now; });
  return running;
}

}  // namespace model
