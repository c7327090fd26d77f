#pragma once

namespace x11 {

// Points and rectangles in the X server's coordinates: origin at the top left of the screen, y
// down; in pixels, or in points where a name says so (display_scale.h). The Mac's coordinates
// are mac::NSRect and mac::NSPoint (mac_coordinates.h converts).
struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool operator==(const Rect&) const = default;
  bool contains(Point point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
};

}  // namespace x11
