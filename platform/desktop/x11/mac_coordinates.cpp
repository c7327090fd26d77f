/*
 * Converts rectangles and points between the X server's y-down coordinates and the Mac's y-up
 * ones, by flipping about the first monitor's bottom edge. The desktop functions look that monitor
 * up on each call, so they follow a changed layout.
 */
#include "platform/desktop/x11/mac_coordinates.h"

#include "platform/desktop/x11/screen_points.h"

namespace x11 {

// A Mac rectangle's origin is its bottom left corner, so the height goes into the flip: on a first
// monitor 1080 high at the origin, y 100 with height 50 becomes 1080 - 150 = 930.
mac::NSRect toMacRect(const Rect& xRect, const Rect& first) {
  return mac::NSMakeRect(xRect.x - first.x, first.y + first.height - (xRect.y + xRect.height),
                         xRect.width, xRect.height);
}

// The flip is its own inverse, apart from where the origin sits.
Rect toXRect(const mac::NSRect& macRect, const Rect& first) {
  return {macRect.origin.x + first.x,
          first.y + first.height - (macRect.origin.y + macRect.size.height), macRect.size.width,
          macRect.size.height};
}

mac::NSPoint toMacPoint(Point xPoint, const Rect& first) {
  return {xPoint.x - first.x, first.y + first.height - xPoint.y};
}

Point toXPoint(mac::NSPoint macPoint, const Rect& first) {
  return {macPoint.x + first.x, first.y + first.height - macPoint.y};
}

}  // namespace x11

namespace desktop {

x11::Rect firstMonitor() {
  return monitorFrames().front();
}

x11::Rect toX(mac::NSRect macRect) {
  return x11::toXRect(macRect, firstMonitor());
}

mac::NSRect toMac(x11::Rect xRect) {
  return x11::toMacRect(xRect, firstMonitor());
}

}  // namespace desktop
