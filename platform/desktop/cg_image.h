#pragma once

#include <cstddef>

#include "platform/cg_image.h"
#include "render/image_file.h"

namespace mac {

// A bitmap on the desktop: its pixels, as a capture made them.
struct CGImage {
  std::size_t width = 0;
  std::size_t height = 0;
  render::Surface pixels;
};

}  // namespace mac
