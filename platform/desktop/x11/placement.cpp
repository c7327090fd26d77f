#include "platform/desktop/x11/placement.h"

#include <algorithm>
#include <vector>

namespace x11 {
namespace {

// Along one axis: the start of a window of LENGTH before (ahead false) or after the anchor's
// span [start, start + span), on the other side when it leaves [low, high) there and fits
// on the other.
double against(double start, double span, double length, bool after, double low, double high) {
  const double before = start - length;
  const double beyond = start + span;
  if (after) return beyond + length > high && before >= low ? before : beyond;
  return before < low && beyond + length <= high ? beyond : before;
}

// Along the other axis: the middle level with the anchor's, kept inside [low, high).
double centred(double start, double span, double length, double low, double high) {
  return std::clamp(start + span / 2 - length / 2, low, std::max(low, high - length));
}

}  // namespace

Rect placeBeside(const Rect& anchor, double width, double height, Side side, const Rect& monitor) {
  const double right = monitor.x + monitor.width;
  const double bottom = monitor.y + monitor.height;
  if (side == Side::Below || side == Side::Above) {
    return {centred(anchor.x, anchor.width, width, monitor.x, right),
            against(anchor.y, anchor.height, height, side == Side::Below, monitor.y, bottom), width,
            height};
  }
  return {against(anchor.x, anchor.width, width, side == Side::Right, monitor.x, right),
          centred(anchor.y, anchor.height, height, monitor.y, bottom), width, height};
}

Rect centreOver(const Rect& area, double width, double height, const Rect& monitor) {
  return {centred(area.x, area.width, width, monitor.x, monitor.x + monitor.width),
          centred(area.y, area.height, height, monitor.y, monitor.y + monitor.height), width,
          height};
}

Rect monitorHolding(const Rect& rect, const std::vector<Rect>& monitorFrames) {
  Point middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
  for (const Rect& frame : monitorFrames)
    if (frame.contains(middle)) return frame;
  return monitorFrames.empty() ? Rect{} : monitorFrames.front();
}

}  // namespace x11
