#pragma once

#include <optional>
#include <string>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/geometry.h"
#include "platform/desktop/x11/input_events.h"

namespace x11 {

// What the desktop says about how large it draws, in the order it is asked.
struct ScaleSettings {
  std::optional<std::string> gdkScale;  // $GDK_SCALE
  std::optional<double> xftDpi;         // Xft.dpi in the RESOURCE_MANAGER property
  // The first monitor's size in pixels and in millimetres, as RandR has it.
  double widthPixels = 0, heightPixels = 0, widthMillimetres = 0, heightMillimetres = 0;
};

// How many X pixels the app draws per point (an integer of at least 1): GDK_SCALE when it is
// a whole number of at least 1, else Xft.dpi over 96 rounded to the nearest, else 2 on a
// monitor of more than 192 dots per inch both ways and at least 1200 pixels high, else 1.
int scaleFrom(const ScaleSettings& settings);

// The settings of the connection's display (read once, when the app connects).
ScaleSettings scaleSettings(Connection& connection);

// Between the server's pixels and the app's points (X coordinates divided by the scale).
Rect inPoints(const Connection& connection, const Rect& pixels);
Point inPoints(const Connection& connection, Point pixels);
Rect inPixels(const Connection& connection, const Rect& points);
// The event with its locations in points.
MouseEvent inPoints(const Connection& connection, MouseEvent pixels);

}  // namespace x11
