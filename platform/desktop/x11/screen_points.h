#pragma once

#include <optional>
#include <vector>

#include "platform/desktop/x11/geometry.h"

namespace desktop {

// Where the app's windows go, in X coordinates in points (the server's pixels over the
// desktop's scale), as the app's windows are placed.

// The monitors' frames, the first one first.
std::vector<x11::Rect> monitorFrames();
// The monitor that holds the pointer, else the first.
x11::Rect monitorWithPointer();
// The part of the screen the panels leave free, when the window manager says.
std::optional<x11::Rect> workArea();
// Where the pointer is; none when it is on another screen of the display.
std::optional<x11::Point> pointerLocation();

}  // namespace desktop
