#pragma once

#include <optional>

#include "platform/layer.h"

namespace mac {

// The model makes it; the host's setters that animate (sim/layer.cpp) change it.
struct CALayer::State {
  std::optional<CGColorRef> backgroundColor;
  std::optional<CGColorRef> borderColor = CGColorRef{0, 0, 0, 1};
  CGFloat borderWidth = 0;
  CGFloat cornerRadius = 0;
  bool masksToBounds = false;
};

}  // namespace mac
