#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/geometry.h"

namespace x11 {

struct Monitor {
  std::string name;  // the RandR monitor's name, e.g. "HDMI-1"
  Rect frame;        // in the X server's coordinates
  bool primary = false;
};

// The display's monitors, the first one first: the primary monitor, then the others from left
// to right. A server without RandR monitors has one: the whole screen.
std::vector<Monitor> monitors(Connection& connection);

// Where the pointer is, X coordinates; none when it is on another screen of the display.
std::optional<Point> pointerLocation(Connection& connection);
// The monitor that holds the pointer (the smallest, where monitors overlap), else the first.
Rect monitorWithPointer(Connection& connection);

// How many frames a second the first monitor shows, for animations; 60 when the server does
// not say (a virtual server's modes have no timing).
double refreshRate(Connection& connection);

}  // namespace x11
