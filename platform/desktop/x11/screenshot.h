#pragma once

#include <cairo.h>

#include <string>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/geometry.h"

namespace x11 {

// What the screen shows in AREA (X coordinates), read back from the server, as an image of
// the caller's (cairo_surface_destroy); null when the server cannot give it.
cairo_surface_t* captureScreen(Connection& connection, Rect area);
// The same of a window or pixmap of the server's (AREA in its own coordinates).
cairo_surface_t* captureDrawable(Connection& connection, unsigned long drawable, Rect area);

}  // namespace x11
