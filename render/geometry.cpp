/*
 * Builds a rounded rectangle from four quarter arcs, clockwise from the top right, which cairo
 * joins with straight edges.
 */
#include "render/geometry.h"

#include <algorithm>
#include <cmath>

namespace render {

void roundedRectPath(cairo_t* cr, Rect rect, double radius) {
  // Half the shorter side is the most that fits: 40 by 20 with radius 15 gets 10.
  const double r = std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
  cairo_new_sub_path(cr);
  if (r <= 0) {
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    return;
  }
  const double right = rect.x + rect.width;
  const double bottom = rect.y + rect.height;
  cairo_arc(cr, right - r, rect.y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, right - r, bottom - r, r, 0, M_PI / 2);
  cairo_arc(cr, rect.x + r, bottom - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, rect.x + r, rect.y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace render
