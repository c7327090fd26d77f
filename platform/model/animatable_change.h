#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/ns_object.h"

namespace model {

// The value an animated property had before an animation group changed it.
using AnimatedValue = std::variant<mac::NSRect, mac::CGFloat, std::optional<mac::CGColorRef>>;

// Defined by the host, which animates over its own clock: an animatable property of `target`
// has just changed from `from`. It animates when an animation group is open and either allows
// implicit animation or the change comes through an animator proxy.
void noteAnimatableChange(mac::NSObject& target, const std::string& property, AnimatedValue from);

// Defined by the host: marks changes made while it lives as coming through an animator proxy.
class AnimatorScope {
 public:
  AnimatorScope();
  ~AnimatorScope();
  AnimatorScope(const AnimatorScope&) = delete;
  AnimatorScope& operator=(const AnimatorScope&) = delete;
};

}  // namespace model
