/*
 * Numbers the X server's displays and works out which repeat another's picture, from the outputs
 * and areas of the RandR monitors. One pass is enough, because a monitor is compared only with
 * those before it.
 */
#include "platform/desktop/x11/mirroring.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace x11 {

std::vector<ShownDisplay> shownDisplays(Connection& connection) {
  std::vector<ShownDisplay> displays;
  int count = 0;
  XRRMonitorInfo* monitors =
      connection.randrEventBase < 0
          ? nullptr
          : XRRGetMonitors(connection.display, connection.root, True, &count);
  if (!monitors || count == 0) {
    if (monitors) XRRFreeMonitors(monitors);
    return {{1, 0}};
  }
  std::vector<std::uint32_t> firstOfMonitor;
  std::uint32_t number = 0;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& monitor = monitors[i];
    std::uint32_t sameArea = 0;
    // The earliest match wins, so every clone names the same original. With two outputs on monitor
    // A and one on B of the same area, the result is {1, 0}, {2, 1}, {3, 1}.
    for (int j = 0; j < i; ++j) {
      const XRRMonitorInfo& earlier = monitors[j];
      if (earlier.x == monitor.x && earlier.y == monitor.y && earlier.width == monitor.width &&
          earlier.height == monitor.height) {
        sameArea = firstOfMonitor[j];
        break;
      }
    }
    // A monitor takes a number even if it lists no outputs.
    const std::uint32_t first = ++number;
    firstOfMonitor.push_back(first);
    displays.push_back({first, sameArea});
    for (int output = 1; output < monitor.noutput; ++output) {
      displays.push_back({++number, sameArea ? sameArea : first});
    }
  }
  XRRFreeMonitors(monitors);
  return displays;
}

}  // namespace x11
