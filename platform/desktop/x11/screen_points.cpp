/*
 * Answers where the monitors, the free area and the pointer are, in points. Each function asks its
 * x11 counterpart over the current host's connection and passes the answer through x11::inPoints,
 * so callers must not scale it again. Nothing is kept here between calls, and a missing answer is
 * returned as nullopt before any conversion.
 */
#include "platform/desktop/x11/screen_points.h"

#include "platform/desktop/x11/display_scale.h"
#include "platform/desktop/x11/ewmh.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/monitors.h"

namespace desktop {

std::vector<x11::Rect> monitorFrames() {
  x11::Connection& connection = x11::Host::current().connection();
  std::vector<x11::Rect> frames;
  for (const auto& monitor : x11::monitors(connection))
    frames.push_back(x11::inPoints(connection, monitor.frame));
  return frames;
}

x11::Rect monitorWithPointer() {
  x11::Connection& connection = x11::Host::current().connection();
  return x11::inPoints(connection, x11::monitorWithPointer(connection));
}

std::optional<x11::Rect> workArea() {
  x11::Connection& connection = x11::Host::current().connection();
  auto area = x11::workArea(connection);
  if (!area) return std::nullopt;
  return x11::inPoints(connection, *area);
}

std::optional<x11::Point> pointerLocation() {
  x11::Connection& connection = x11::Host::current().connection();
  auto pointer = x11::pointerLocation(connection);
  if (!pointer) return std::nullopt;
  return x11::inPoints(connection, *pointer);
}

}  // namespace desktop
