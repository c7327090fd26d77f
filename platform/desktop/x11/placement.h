#pragma once

#include <vector>

#include "platform/desktop/x11/geometry.h"

namespace x11 {

// The side of an anchor a window opens on, as the screen shows it.
enum class Side { Below, Above, Left, Right };

// Where a window of SIZE opens on SIDE of ANCHOR, in X coordinates: against that side, its
// middle level with the anchor's middle, kept inside MONITOR; on the opposite side when it
// would leave the monitor there and fits on the other.
Rect placeBeside(const Rect& anchor, double width, double height, Side side, const Rect& monitor);

// A window of SIZE centred over AREA (a monitor, the window a dialog belongs to), kept inside
// MONITOR.
Rect centreOver(const Rect& area, double width, double height, const Rect& monitor);

// The monitor that holds the middle of RECT, else the first one.
Rect monitorHolding(const Rect& rect, const std::vector<Rect>& monitorFrames);

}  // namespace x11
