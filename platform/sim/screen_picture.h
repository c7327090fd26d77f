#pragma once

#include <cairo.h>

#include <cstddef>

#include "platform/geometry.h"
#include "platform/sim/window_server.h"
#include "render/image_file.h"

namespace sim {

class ScreenPresentation;
class World;

// What screen `index` shows now, back to front as the window server stacks it: the desktop
// picture, the desktop icons and every window on screen at its level, then the menu bar with
// the status item, the popover, the menu, alerts and sheets, the file panel and the banner.
// Call it on the app's main thread while the app runs: it lays out the views it draws, as the
// display cycle does. The screen's pixels (its size in points × its scale); nullptr when no
// screen has that index.
// With `settled`, every animation in flight shows where it ends, as the screen shows it once
// the moment has passed.
render::Surface screenPixels(World& world, std::size_t index, bool settled = false);

// A window's own pixels in the area (global points) at the scale, as a capture gets them.
render::Surface windowPixels(const ServerWindow& window, mac::NSRect area, double scale,
                             const ScreenPresentation& presentation);

}  // namespace sim
