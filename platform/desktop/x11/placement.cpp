#include "platform/desktop/x11/placement.h"

#include <algorithm>
#include <vector>

namespace x11 {

Rect placeBelow(const Rect& anchor, double width, double height, const Rect& monitor) {
  double x = anchor.x + anchor.width / 2 - width / 2;
  x = std::clamp(x, monitor.x, std::max(monitor.x, monitor.x + monitor.width - width));
  double y = anchor.y + anchor.height;
  if (y + height > monitor.y + monitor.height && anchor.y - height >= monitor.y)
    y = anchor.y - height;
  return {x, y, width, height};
}

Rect monitorHolding(const Rect& rect, const std::vector<Rect>& monitorFrames) {
  Point middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
  for (const Rect& frame : monitorFrames)
    if (frame.contains(middle)) return frame;
  return monitorFrames.empty() ? Rect{} : monitorFrames.front();
}

}  // namespace x11
