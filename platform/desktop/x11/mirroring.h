#pragma once

#include <cstdint>
#include <vector>

#include "platform/desktop/x11/connection.h"

namespace x11 {

// One display as the X server drives it, numbered from 1 in the server's order of monitors and
// their outputs; `mirrors` is the number of the display it shows the same picture as, 0 for
// none.
struct ShownDisplay {
  std::uint32_t number;
  std::uint32_t mirrors;
};

// The displays, with which mirror which: a second output of a RandR monitor (two outputs on one
// CRTC) mirrors its first, and a monitor that shows exactly the area of an earlier one mirrors
// that one (clones on CRTCs of their own, or monitors set to the same area). Without RandR
// monitors, one display that mirrors none.
std::vector<ShownDisplay> shownDisplays(Connection& connection);

}  // namespace x11
