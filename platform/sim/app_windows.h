#pragma once

#include <string>
#include <vector>

namespace sim {

class World;

// The app's Windows menu: the titles of its windows on screen that are not excluded from it,
// in the order the windows were made.
std::vector<std::string> windowsMenuTitles(World& world);
// The titles of the app's windows that the system saves to restore at the next launch: those
// on screen and restorable. Asked when the app quits.
std::vector<std::string> restorableWindowTitles(World& world);

}  // namespace sim
