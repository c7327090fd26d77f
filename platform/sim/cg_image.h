#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/cg_image.h"
#include "render/image_file.h"

namespace mac {

// A simulated bitmap: its pixel size, the picture file it shows (nothing when it shows a
// window's own drawing) and its pixels.
struct CGImage {
  std::size_t width = 0;
  std::size_t height = 0;
  std::optional<std::string> picture;
  render::Surface pixels;
};

}  // namespace mac
