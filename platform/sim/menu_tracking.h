#pragma once

#include <memory>
#include <string>

#include "platform/menu.h"

namespace sim {

class World;

// Puts the menu on screen and tracks it until the user chooses an item or dismisses it (or the
// app is asked to quit). Then the menu's delegate hears menuDidClose:, and the chosen item's
// action is sent (to its target, else along the responder chain) as the mouse-up event.
void trackMenu(const std::shared_ptr<mac::NSMenu>& menu);

// The menu on screen, or nullptr.
std::shared_ptr<mac::NSMenu> menuOnScreen(World& world);
// Closes the menu on screen, choosing `item` (nullptr: dismissed). False when none is on screen.
bool closeMenuOnScreen(World& world, const std::shared_ptr<mac::NSMenuItem>& item);

}  // namespace sim
