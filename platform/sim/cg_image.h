#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/model/cg_image.h"
#include "render/image_file.h"

namespace mac {

// A simulated bitmap's content: the picture file it shows (nothing when it shows a window's own
// drawing) and its pixels.
struct CGImage::Host {
  std::optional<std::string> picture;
  // How the pixels are drawn, from a copy of what the window showed when it was captured. A
  // capture is taken at every presentation switch, a look at its pixels only by a screenshot:
  // they are drawn the first time someone asks.
  void setPainter(std::function<render::Surface()> paint) { paint_ = std::move(paint); }
  cairo_surface_t* pixels() const;

 private:
  mutable std::function<render::Surface()> paint_;
  mutable render::Surface drawn_;
};

}  // namespace mac
