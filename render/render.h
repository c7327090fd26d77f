#pragma once

// Draws the views of a window to pixels with cairo (shapes, images) and pango (text).
//
// It knows views and layers only, nothing of who shows them: the simulated Mac composes its
// screens with it and the desktop host draws real windows with it. Everything else it needs
// from its caller (animated values at this moment, the pixels of images) comes through a
// `render::Presentation`.
//
//   void render::drawWindowContent(const mac::NSView& contentView, cairo_t* cr, double scale,
//                                  const render::Presentation& presentation = {});
//
// The content view's top-left corner is at the context's origin and one point is `scale`
// units of the context; nothing is drawn outside the view's bounds. Views are drawn back to
// front: a layer's shadow, background, the view's own content (a label's text, a button's
// bezel and title, a box's border, an image), the sublayers and subviews, the layer's border.
// Hidden views and their subviews are skipped.

#include <cairo.h>

#include "platform/view.h"
#include "render/presentation.h"

namespace render {

void drawWindowContent(const mac::NSView& contentView, cairo_t* cr, double scale,
                       const Presentation& presentation = Presentation());

}  // namespace render
