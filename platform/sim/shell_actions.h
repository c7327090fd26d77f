#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/popover.h"

namespace sim {

class World;

// What the user does with the menu-bar app, and what the screen shows of it. The actions run
// on the app's main thread and return once it is idle again (or tracking the menu it opened).

enum class MouseButton { Left, Right };

// A click (down and up) on the app's status item. The button's action runs only for mouse-ups
// its sendActionOn: mask names, with NSApplication's currentEvent set to that mouse-up; an
// attached menu opens instead of the action; a menu already on screen is closed by the click.
// False when the app shows no status item.
bool clickStatusItem(World& world, MouseButton button);
// Chooses the item of that title in the menu on screen. False when there is no menu on screen
// or no such item in it.
bool chooseMenuItem(World& world, const std::string& title);
// Closes the menu on screen without choosing. False when none is on screen.
bool dismissMenu(World& world);
// A click somewhere else on the screen: closes the menu on screen, or else every transient
// popover.
void clickOutside(World& world);

// The name of the status item's image; nothing when there is no status item or no image.
std::optional<std::string> statusItemImageName(World& world);
bool statusItemMenuAttached(World& world);
bool popoverShown(World& world);
// The popover's behaviour; nothing when the app has no popover.
std::optional<mac::NSPopoverBehavior> popoverBehavior(World& world);
// The titles of the menu on screen; nothing when no menu is on screen.
std::optional<std::vector<std::string>> menuOnScreenTitles(World& world);
// Whether the app is the frontmost application (it activated itself).
bool appIsActive(World& world);

// The console's state fragments: "statusItem" (null without a status button), "popover" (null
// without a popover) and "menu" (null when none is on screen).
nlohmann::json statusItemState(World& world);
nlohmann::json popoverState(World& world);
nlohmann::json menuState(World& world);

}  // namespace sim
