#pragma once

#include "platform/model/cg_image.h"
#include "render/image_file.h"

namespace mac {

// A bitmap's pixels on the desktop, as a capture made them.
struct CGImage::Host {
  render::Surface pixels;
};

}  // namespace mac
