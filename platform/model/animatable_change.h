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

// Marks the changes made while it lives as coming through an animator proxy (the host's
// enterAnimator and leaveAnimator).
class AnimatorScope {
 public:
  AnimatorScope();
  ~AnimatorScope();
  AnimatorScope(const AnimatorScope&) = delete;
  AnimatorScope& operator=(const AnimatorScope&) = delete;
};

}  // namespace model
