#pragma once

#include <cairo.h>

#include "platform/color.h"
#include "render/geometry.h"

namespace render {

void setColor(cairo_t* cr, const mac::CGColorRef& color);
// Paints the whole image stretched over the rectangle, smoothly filtered.
void paintImage(cairo_t* cr, cairo_surface_t* image, Rect rect);
// Where an image of that size goes in the box when it is scaled down to fit, keeping its
// proportions, and centred (the default of image views).
Rect fitProportionallyDown(double width, double height, Rect box);

}  // namespace render
