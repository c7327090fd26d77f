#pragma once

#include <cairo.h>

#include <optional>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/layer.h"
#include "platform/view.h"

namespace render {

// What the host shows of the views at the moment of drawing. By default the model values; a
// host with animations in flight answers where they have got to.
class Presentation {
 public:
  virtual ~Presentation() = default;

  virtual mac::NSRect frame(const mac::NSView& view) const { return view.frame(); }
  virtual std::optional<mac::CGColorRef> backgroundColor(const mac::CALayer& layer) const {
    return layer.backgroundColor();
  }
  virtual std::optional<mac::CGColorRef> borderColor(const mac::CALayer& layer) const {
    return layer.borderColor();
  }
  virtual mac::CGFloat borderWidth(const mac::CALayer& layer) const { return layer.borderWidth(); }
  virtual mac::CGFloat cornerRadius(const mac::CALayer& layer) const {
    return layer.cornerRadius();
  }

  // The image's pixels (owned by the host), or nullptr when it has none: nothing is drawn then.
  virtual cairo_surface_t* pixels(const mac::NSImage&) const { return nullptr; }
};

}  // namespace render
