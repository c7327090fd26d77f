#include "render/layer_drawing.h"

#include <algorithm>

#include "render/paint.h"

using namespace mac;

namespace render {
namespace {

// The blur is drawn as this many rings of the shape, each grown a step further and each
// adding a share of the shadow's alpha, so that it fades out over the blur radius.
constexpr int kShadowSteps = 6;

}  // namespace

LayerShape layerShape(const CALayer& layer, Rect bounds, const Presentation& presentation) {
  return {bounds, std::max(0.0, presentation.cornerRadius(layer))};
}

void drawShadow(cairo_t* cr, const LayerShape& shape, const NSShadow& shadow) {
  const CGColorRef color = shadow.shadowColor().CGColor();
  if (color.alpha <= 0) return;
  const double blur = std::max(0.0, shadow.shadowBlurRadius());
  // A positive height lifts the shadow on the Mac's y-up screen; here y runs down.
  const Rect cast{shape.bounds.x + shadow.shadowOffset().width,
                  shape.bounds.y - shadow.shadowOffset().height, shape.bounds.width,
                  shape.bounds.height};
  cairo_save(cr);
  if (blur <= 0) {
    setColor(cr, color);
    roundedRectPath(cr, cast, shape.cornerRadius);
    cairo_fill(cr);
  } else {
    CGColorRef step = color;
    step.alpha = color.alpha / kShadowSteps;
    setColor(cr, step);
    for (int ring = 0; ring < kShadowSteps; ++ring) {
      const double grow = blur * ((ring + 0.5) / kShadowSteps - 0.5);
      roundedRectPath(cr, cast.insetBy(-grow, -grow), shape.cornerRadius + grow);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

void drawLayerBackground(cairo_t* cr, const CALayer& layer, const LayerShape& shape,
                         const Presentation& presentation) {
  auto color = presentation.backgroundColor(layer);
  if (!color) return;
  cairo_save(cr);
  setColor(cr, *color);
  roundedRectPath(cr, shape.bounds, shape.cornerRadius);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawLayerBorder(cairo_t* cr, const CALayer& layer, const LayerShape& shape,
                     const Presentation& presentation) {
  const double width = presentation.borderWidth(layer);
  auto color = presentation.borderColor(layer);
  if (width <= 0 || !color) return;
  cairo_save(cr);
  setColor(cr, *color);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  roundedRectPath(cr, shape.bounds, shape.cornerRadius);
  const Rect inner = shape.bounds.insetBy(width, width);
  if (inner.width > 0 && inner.height > 0) {
    roundedRectPath(cr, inner, std::max(0.0, shape.cornerRadius - width));
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace render
