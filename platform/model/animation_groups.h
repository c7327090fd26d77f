#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation_context.h"
#include "platform/model/animatable_change.h"
#include "platform/ns_object.h"

namespace model {

// One property that an animation group animates: a view's "frame", a layer's "borderWidth"...
struct AnimatedChange {
  std::weak_ptr<mac::NSObject> target;
  std::string property;
  AnimatedValue from;
};

// An animation group of the app whose duration has not passed yet. The model values already
// hold their targets; this is what the screen is still moving towards. Times are seconds on
// the host's clock.
struct RunningAnimation {
  double duration = 0;
  double endsAt = 0;
  std::vector<AnimatedChange> changes;

  bool animates(const std::shared_ptr<mac::NSObject>& target, std::string_view property) const;
  // The change of that property of the target, or nullptr.
  const AnimatedChange* change(const mac::NSObject& target, std::string_view property) const;
  // Whether any property of the target is among the changes.
  bool animatesAny(const mac::NSObject& target) const;
  double begins() const { return endsAt - duration; }
  // How far the group has got at the time, from 0 to 1, with the standard ease in and out.
  double progress(double now) const;
};

// The app's animation groups: those whose body runs now, and those still in flight. A host
// keeps one for the app's process and feeds it its clock.
class AnimationGroups {
 public:
  // Runs the group's body at NOW and keeps what it animates until its duration has passed.
  // Gives the context the body left (its duration).
  void run(const mac::NSAnimationContext::Changes& changes, mac::NSAnimationContext& context,
           double now);

  // What noteAnimatableChange does: the change animates with the innermost open group when
  // that group allows implicit animation or the change comes through an animator proxy.
  void noteChange(mac::NSObject& target, const std::string& property, AnimatedValue from);
  void enterAnimator() { ++animatorDepth_; }
  void leaveAnimator() { --animatorDepth_; }

  // The groups still in flight at NOW, oldest first.
  std::vector<RunningAnimation> inFlight(double now) const;

 private:
  struct OpenGroup {
    const mac::NSAnimationContext* context;
    std::vector<AnimatedChange> changes;
  };

  std::vector<OpenGroup> open_;
  int animatorDepth_ = 0;
  std::vector<RunningAnimation> running_;
};

}  // namespace model
