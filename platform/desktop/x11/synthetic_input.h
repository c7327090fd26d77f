#pragma once

#include <cstdint>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/geometry.h"
#include "platform/desktop/x11/input_events.h"

namespace x11 {

// Input as if from the user's mouse and keyboard, through the server's XTest extension: it
// goes wherever real input would (grabs, focus, the window under the pointer). Each returns
// false when the server has no XTest or the keyboard lacks the key. Locations are X
// coordinates in points, as the app's windows are placed (display_scale.h).

bool movePointer(Connection& connection, Point rootLocation);
bool pressMouseButton(Connection& connection, MouseButton button, bool down);
// Moves to ROOTLOCATION, presses and releases.
bool clickAt(Connection& connection, Point rootLocation, MouseButton button);

bool pressKeycode(Connection& connection, unsigned int keycode, bool down);
// Holds the Carbon modifiers down (caps lock: turned on and off again), presses and releases
// the Mac key, and lets the modifiers go, in the order a person's fingers would.
bool typeKeyCombination(Connection& connection, std::uint32_t macKeyCode,
                        std::uint32_t carbonModifiers);

}  // namespace x11
