#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/ns_object.h"

namespace sim {

// The value an animated property had before the group changed it.
using AnimatedValue = std::variant<mac::NSRect, mac::CGFloat, std::optional<mac::CGColorRef>>;

// One property that an animation group animates: a view's "frame", a layer's "borderWidth"...
struct AnimatedChange {
  std::weak_ptr<mac::NSObject> target;
  std::string property;
  AnimatedValue from;
};

// An animation group of the app whose duration has not passed yet. The model values already
// hold their targets; this is what the screen is still moving towards.
struct RunningAnimation {
  double duration = 0;
  double endsAt = 0;
  std::vector<AnimatedChange> changes;

  bool animates(const std::shared_ptr<mac::NSObject>& target, std::string_view property) const;
  // The change of that property of the target, or nullptr.
  const AnimatedChange* change(const mac::NSObject& target, std::string_view property) const;
  double begins() const { return endsAt - duration; }
  // How far the group has got at the time, from 0 to 1, with the standard ease in and out.
  double progress(double now) const;
};

// The app's animations in flight on the virtual clock, oldest first.
std::vector<RunningAnimation> runningAnimations();
// The same for the console's state: [{"duration": 0.3, "remaining": 0.1, "properties": [...]}].
nlohmann::json animationsState();

// For the platform's implementation: an animatable property of `target` has just changed from
// `from`. It animates when an animation group is open and either allows implicit animation or
// the change comes through an animator proxy.
void noteAnimatableChange(mac::NSObject& target, const std::string& property, AnimatedValue from);

// Marks changes made while it lives as coming through an animator proxy.
class AnimatorScope {
 public:
  AnimatorScope();
  ~AnimatorScope();
  AnimatorScope(const AnimatorScope&) = delete;
  AnimatorScope& operator=(const AnimatorScope&) = delete;
};

}  // namespace sim
