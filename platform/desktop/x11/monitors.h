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

// Conversions between the X server's coordinates and the Mac's, whose origin is the bottom
// left of FIRST (the first monitor's frame in X coordinates) with y going up.
Rect toMacRect(const Rect& xRect, const Rect& first);
Rect toXRect(const Rect& macRect, const Rect& first);
Point toMacPoint(Point xPoint, const Rect& first);
Point toXPoint(Point macPoint, const Rect& first);

}  // namespace x11
