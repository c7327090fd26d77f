#pragma once

#include <cairo.h>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/geometry.h"

namespace x11 {

// The picture a program set as the desktop's background pixmap (the root window's
// _XROOTPMAP_ID, as feh, nitrogen, xfdesktop or caja set it) in AREA (X coordinates), as an
// image of the caller's (cairo_surface_destroy); null when none is set or it is gone.
cairo_surface_t* captureRootPixmap(Connection& connection, Rect area);

}  // namespace x11
