#pragma once

#include <cairo.h>

#include "platform/view.h"
#include "render/presentation.h"

namespace render {

// Marks FOCUSED, a view inside CONTENT, as the one with the keyboard, the way a Mac draws its
// keyboard focus: a translucent blue band just outside the view's outline. CONTENT's top-left
// corner is at the context's origin and one point is SCALE units, as drawWindowContent draws
// it. The outline is the view's bounds rounded by its layer's corner radius, or else by that of
// a subview's layer that spans the view's bounds (a switch's track). Nothing when FOCUSED is
// not shown inside CONTENT.
void drawFocusRing(const mac::NSView& content, const mac::NSView& focused, cairo_t* cr,
                   double scale, const Presentation& presentation = {});

}  // namespace render
