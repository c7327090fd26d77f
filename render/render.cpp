/*
 * Walks a view tree and draws it back to front. drawWindowContent scales and clips the context,
 * then drawView and drawSubviews call each other down the tree, each view drawn with its own top
 * left corner at 0, 0. Frames and layer values are asked of the Presentation, so animated ones
 * show where they have got to.
 */
#include "render/render.h"

#include "render/controls.h"
#include "render/layer_drawing.h"

using namespace mac;

namespace render {
namespace {

void drawView(cairo_t* cr, const NSView& view, Rect bounds, const Presentation& presentation);

void drawSubviews(cairo_t* cr, const NSView& view, Rect bounds, const Presentation& presentation) {
  for (const auto& subview : view.subviews()) {
    if (subview->isHidden()) continue;
    // In a superview 100 high, a frame at y 10 with height 20 starts 70 from the top.
    const Rect frame = rectInParent(presentation.frame(*subview), bounds.height);
    cairo_save(cr);
    cairo_translate(cr, frame.x, frame.y);
    drawView(cr, *subview, {0, 0, frame.width, frame.height}, presentation);
    cairo_restore(cr);
  }
}

void drawView(cairo_t* cr, const NSView& view, Rect bounds, const Presentation& presentation) {
  const CALayer* layer = view.layer().get();
  const LayerShape shape = layer ? layerShape(*layer, bounds, presentation) : LayerShape{bounds, 0};
  if (auto shadow = view.shadow()) drawShadow(cr, shape, *shadow);
  if (layer) drawLayerBackground(cr, *layer, shape, presentation);
  drawViewContent(cr, view, bounds, presentation);
  // The clip holds for the subviews alone: the shadow is drawn before it, and the restore lifts it
  // before the border goes on top.
  cairo_save(cr);
  if (layer && layer->masksToBounds()) {
    roundedRectPath(cr, shape.bounds, shape.cornerRadius);
    cairo_clip(cr);
  }
  drawSubviews(cr, view, bounds, presentation);
  cairo_restore(cr);
  if (layer) drawLayerBorder(cr, *layer, shape, presentation);
}

}  // namespace

void drawWindowContent(const NSView& contentView, cairo_t* cr, double scale,
                       const Presentation& presentation) {
  if (contentView.isHidden()) return;
  // Just the size is used; the frame's origin does not move the content.
  const NSRect frame = presentation.frame(contentView);
  const Rect bounds{0, 0, frame.size.width, frame.size.height};
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  cairo_rectangle(cr, 0, 0, bounds.width, bounds.height);
  cairo_clip(cr);
  drawView(cr, contentView, bounds, presentation);
  cairo_restore(cr);
}

}  // namespace render
