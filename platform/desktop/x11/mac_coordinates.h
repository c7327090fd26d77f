#pragma once

#include "platform/desktop/x11/geometry.h"
#include "platform/geometry.h"

// The desktop's two systems of coordinates, as two kinds of types: the X server's (x11::Rect,
// x11::Point: origin at the top left of the screen, y down) and the Mac's that the seam speaks
// (mac::NSRect, mac::NSPoint: origin at the bottom left of the first monitor, y up). These are
// the conversions between them.

namespace x11 {

// With FIRST, the first monitor's frame in X coordinates.
mac::NSRect toMacRect(const Rect& xRect, const Rect& first);
Rect toXRect(const mac::NSRect& macRect, const Rect& first);
mac::NSPoint toMacPoint(Point xPoint, const Rect& first);
Point toXPoint(mac::NSPoint macPoint, const Rect& first);

}  // namespace x11

namespace desktop {

// The first monitor's frame in X coordinates in points: where the Mac's coordinates start.
x11::Rect firstMonitor();
// The conversions with the display's first monitor, in points.
x11::Rect toX(mac::NSRect macRect);
mac::NSRect toMac(x11::Rect xRect);

}  // namespace desktop
