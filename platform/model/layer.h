#pragma once

#include <optional>

#include "platform/layer.h"

namespace mac {

// The model makes it; its animatable setters (layer_animation.cpp) go through the host's hook.
struct CALayer::State {
  std::optional<CGColorRef> backgroundColor;
  std::optional<CGColorRef> borderColor = CGColorRef{0, 0, 0, 1};
  CGFloat borderWidth = 0;
  CGFloat cornerRadius = 0;
  bool masksToBounds = false;
};

}  // namespace mac
