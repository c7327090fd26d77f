#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/cg_image.h"

namespace mac {

// A simulated bitmap: its pixel size, and the picture file its pixels show (nothing when they
// show a window's own drawing).
struct CGImage {
  std::size_t width = 0;
  std::size_t height = 0;
  std::optional<std::string> picture;
};

}  // namespace mac
