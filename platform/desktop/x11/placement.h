#pragma once

#include <vector>

#include "platform/desktop/x11/geometry.h"

namespace x11 {

// Where a window of SIZE opens next to ANCHOR (the status item), in X coordinates: below it,
// its middle under the anchor's middle, kept inside MONITOR; above it when the anchor sits so
// low that the window would not fit below (a tray at the bottom of the screen).
Rect placeBelow(const Rect& anchor, double width, double height, const Rect& monitor);

// The monitor that holds the middle of RECT, else the first one.
Rect monitorHolding(const Rect& rect, const std::vector<Rect>& monitorFrames);

}  // namespace x11
