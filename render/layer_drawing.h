#pragma once

#include <cairo.h>

#include "platform/layer.h"
#include "platform/shadow.h"
#include "render/geometry.h"
#include "render/presentation.h"

namespace render {

// The layer's shape: its bounds with its corner radius.
struct LayerShape {
  Rect bounds;
  double cornerRadius = 0;
};

LayerShape layerShape(const mac::CALayer& layer, Rect bounds, const Presentation& presentation);
// A soft shadow of the shape, offset and blurred as the view's shadow says (its offset is in
// the view's y-up points).
void drawShadow(cairo_t* cr, const LayerShape& shape, const mac::NSShadow& shadow);
void drawLayerBackground(cairo_t* cr, const mac::CALayer& layer, const LayerShape& shape,
                         const Presentation& presentation);
// The border lies inside the bounds; one as wide as half the shape fills it.
void drawLayerBorder(cairo_t* cr, const mac::CALayer& layer, const LayerShape& shape,
                     const Presentation& presentation);

}  // namespace render
