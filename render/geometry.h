#pragma once

#include <cairo.h>

#include "platform/geometry.h"

namespace render {

// A rectangle in a cairo context's user space: origin at the top left, y down.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool operator==(const Rect&) const = default;
  Rect insetBy(double dx, double dy) const {
    return {x + dx, y + dy, width - 2 * dx, height - 2 * dy};
  }
};

// Where a view's frame (in its superview's points, y up) lies in the superview's box (y down).
inline Rect rectInParent(mac::NSRect frame, double parentHeight) {
  return {frame.origin.x, parentHeight - frame.origin.y - frame.size.height, frame.size.width,
          frame.size.height};
}

// A rectangle with rounded corners as the current path; the radius is cut to what fits.
void roundedRectPath(cairo_t* cr, Rect rect, double radius);

}  // namespace render
