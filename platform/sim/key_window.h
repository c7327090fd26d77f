#pragma once

namespace sim {

class World;

// A sheet or the file panel is in front of the app's windows: until the user answers it,
// nothing else in them takes a click or a key press.
bool modalInFront(World& world);

// From now on the key presses that no hotkey takes go to the app's key window (which hands
// what it does not handle to its window controller), unless a sheet or the file panel is in
// front: that takes them, and they change nothing.
void routeKeyPressesToKeyWindow(World& world);

}  // namespace sim
