#pragma once

namespace x11 {

// Points and rectangles in one of two systems: the X server's (origin at the top left of the
// screen, y down) or the Mac's (origin at the bottom left of the first monitor, y up).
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
