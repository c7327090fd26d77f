#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns_object.h"

namespace sim {

// One property that an animation group animates: a view's "frame", a layer's "borderWidth"...
struct AnimatedChange {
  std::weak_ptr<mac::NSObject> target;
  std::string property;
};

// An animation group of the app whose duration has not passed yet. The model values already
// hold their targets; this is what the screen is still moving towards.
struct RunningAnimation {
  double duration = 0;
  double endsAt = 0;
  std::vector<AnimatedChange> changes;

  bool animates(const std::shared_ptr<mac::NSObject>& target, std::string_view property) const;
};

// The app's animations in flight on the virtual clock, oldest first.
std::vector<RunningAnimation> runningAnimations();
// The same for the console's state: [{"duration": 0.3, "remaining": 0.1, "properties": [...]}].
nlohmann::json animationsState();

// For the platform's implementation: an animatable property of `target` has just changed. It
// animates when an animation group is open and either allows implicit animation or the change
// comes through an animator proxy.
void noteAnimatableChange(mac::NSObject& target, const std::string& property);

// Marks changes made while it lives as coming through an animator proxy.
class AnimatorScope {
 public:
  AnimatorScope();
  ~AnimatorScope();
  AnimatorScope(const AnimatorScope&) = delete;
  AnimatorScope& operator=(const AnimatorScope&) = delete;
};

}  // namespace sim
