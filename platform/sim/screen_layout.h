#pragma once

#include <optional>

#include "platform/geometry.h"
#include "platform/screen.h"
#include "platform/view.h"

namespace sim {

class World;

// Where the system puts things on the screens, in global points (y up from the bottom left of
// the first screen).

// The height of the menu bar, and of the status bar's buttons.
inline constexpr double kMenuBarHeight = 24;
// The menu bar across the top of a screen.
mac::NSRect menuBarFrame(const mac::NSScreen& screen);
// The system's own items at the right end of the menu bar (Control Center, the clock).
mac::NSRect systemMenuItemsFrame(const mac::NSScreen& screen);
// The app's status item, left of the system's items in the first screen's menu bar; nothing
// when it has no button or no screen is attached.
std::optional<mac::NSRect> statusItemFrame(World& world);
// A rectangle of a view, through its window, its popover or its status item; nothing when the
// view is in none of them on screen.
std::optional<mac::NSRect> globalRectOfView(World& world, const mac::NSView& view,
                                            mac::NSRect rect);
// The app's popover content while it is shown, beside its anchor at its edge, with room for
// the arrow, kept on the anchor's screen.
std::optional<mac::NSRect> popoverFrame(World& world);
// How far the popover's arrow reaches out of its content towards the anchor.
inline constexpr double kPopoverArrowLength = 8;

}  // namespace sim
