#pragma once

#include <cairo.h>

#include "platform/view.h"
#include "render/geometry.h"
#include "render/presentation.h"

namespace render {

// What a view of a standard kind draws itself, inside its bounds: a text field's text, a
// button's bezel or check box and title, a box's border, an image view's or a status button's
// image. A plain view draws nothing of its own.
void drawViewContent(cairo_t* cr, const mac::NSView& view, Rect bounds,
                     const Presentation& presentation);

}  // namespace render
