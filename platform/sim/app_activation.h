#pragma once

#include <string>

namespace sim {

class World;

// Whether the app is active (frontmost), and what the system does to its windows when that
// changes. The app activates itself; these are the other ways, done by the user or by other
// applications. Each acts on the app's main thread.

// The user clicks another application's window, or that application activates itself: it is
// frontmost now, and the app's windows that hide on deactivation leave the screen until the
// app is active again. False when no such application runs or the app is not running.
bool activateOtherApplication(World& world, const std::string& name);
// Another application hides this one, as "Hide Others" does: the app is no longer active, and
// its windows that can hide leave the screen until the app is active again.
void hideApp(World& world);
bool appIsHidden(World& world);

}  // namespace sim
