#pragma once

namespace mac {

// Points and rectangles in points, with the origin at the bottom left as on a Mac.
struct NSPoint {
  double x = 0;
  double y = 0;
  bool operator==(const NSPoint&) const = default;
};

struct NSSize {
  double width = 0;
  double height = 0;
  bool operator==(const NSSize&) const = default;
};

struct NSRect {
  NSPoint origin;
  NSSize size;
  bool operator==(const NSRect&) const = default;
};

using CGPoint = NSPoint;
using CGSize = NSSize;
using CGRect = NSRect;
using CGFloat = double;

inline NSRect NSMakeRect(double x, double y, double width, double height) {
  return NSRect{{x, y}, {width, height}};
}

// Exact comparison of two rectangles.
inline bool CGRectEqualToRect(const CGRect& a, const CGRect& b) {
  return a == b;
}

}  // namespace mac
