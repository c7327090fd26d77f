/*
 * Reads the monitors, the pointer's place and the refresh rate from the X server. The monitor list
 * is never empty and its first entry is the reference for the rest: the rate is that monitor's,
 * and it stands in when no monitor holds the pointer. Nothing is cached, so each call asks the
 * server again.
 */
#include "platform/desktop/x11/monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace x11 {

std::vector<Monitor> monitors(Connection& connection) {
  std::vector<Monitor> result;
  // A negative event base means that RandR is not available, so its calls must be skipped.
  if (connection.randrEventBase >= 0) {
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(connection.display, connection.root, True, &count);
    for (int i = 0; i < count; ++i) {
      char* name = XGetAtomName(connection.display, list[i].name);
      result.push_back({name ? name : "",
                        Rect{double(list[i].x), double(list[i].y), double(list[i].width),
                             double(list[i].height)},
                        list[i].primary != 0});
      if (name) XFree(name);
    }
    if (list) XRRFreeMonitors(list);
  }
  // This covers both a server without RandR and one that lists no monitors. Callers take front()
  // without checking, so there must be an entry.
  if (result.empty()) {
    Screen* screen = ScreenOfDisplay(connection.display, connection.screen);
    result.push_back({"screen",
                      Rect{0, 0, double(WidthOfScreen(screen)), double(HeightOfScreen(screen))},
                      true});
  }
  // A monitor plugged in must not become the first and move everything's coordinates.
  std::stable_sort(result.begin(), result.end(), [](const Monitor& a, const Monitor& b) {
    // The primary goes first wherever it stands: a primary at x 1920 comes before another monitor
    // at x 0. The rest go by x, then by y for monitors stacked above each other.
    if (a.primary != b.primary) return a.primary;
    return a.frame.x != b.frame.x ? a.frame.x < b.frame.x : a.frame.y < b.frame.y;
  });
  return result;
}

double refreshRate(Connection& connection) {
  constexpr double kUsual = 60;
  if (connection.randrEventBase < 0) return kUsual;
  // The Current variant returns what the server already knows and does not probe the outputs
  // again, which can be slow.
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(connection.display, connection.root);
  if (!resources) return kUsual;
  Rect first = monitors(connection).front().frame;
  double rate = 0;
  for (int i = 0; i < resources->ncrtc && rate == 0; ++i) {
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(connection.display, resources, resources->crtcs[i]);
    // A CRTC with mode 0 is switched off. The one wanted has its top left corner inside the first
    // monitor.
    if (crtc && crtc->mode != 0 && first.contains({double(crtc->x), double(crtc->y)})) {
      for (int m = 0; m < resources->nmode; ++m) {
        const XRRModeInfo& mode = resources->modes[m];
        // The rate is the pixel clock over the pixels of a whole frame, blanking included:
        // 148500000 / (2200 * 1125) = 60. Modes with zero totals are passed over, which avoids
        // dividing by zero and leaves the usual rate.
        if (mode.id == crtc->mode && mode.hTotal && mode.vTotal)
          rate = double(mode.dotClock) / (double(mode.hTotal) * double(mode.vTotal));
      }
    }
    if (crtc) XRRFreeCrtcInfo(crtc);
  }
  XRRFreeScreenResources(resources);
  return rate > 0 ? rate : kUsual;
}

std::optional<Point> pointerLocation(Connection& connection) {
  ::Window root = 0;
  ::Window child = 0;
  int x = 0;
  int y = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int buttons = 0;
  if (!XQueryPointer(connection.display, connection.root, &root, &child, &x, &y, &windowX, &windowY,
                     &buttons))
    return std::nullopt;  // on another screen
  return Point{double(x), double(y)};
}

Rect monitorWithPointer(Connection& connection) {
  const auto shown = monitors(connection);
  // Stays null when the pointer is on another screen or in a gap between monitors. Of two with
  // equal areas, the earlier in the list is kept.
  const Monitor* holding = nullptr;
  if (auto pointer = pointerLocation(connection)) {
    // Of monitors that overlap (one showing part of another's picture), the smallest.
    for (const Monitor& monitor : shown)
      if (monitor.frame.contains(*pointer) &&
          (!holding || monitor.frame.width * monitor.frame.height <
                           holding->frame.width * holding->frame.height))
        holding = &monitor;
  }
  return (holding ? *holding : shown.front()).frame;
}

}  // namespace x11
