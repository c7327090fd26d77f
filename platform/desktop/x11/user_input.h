#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>

#include "platform/desktop/x11/geometry.h"
#include "platform/desktop/x11/input_events.h"
#include "platform/geometry.h"

namespace desktop {

// A person at the display the app runs on, for the console: the mouse and keyboard through the
// X server (synthetic_input.h), at X coordinates in points as the app's windows are placed,
// and what the screen shows. Each action returns false when the server took none.

bool clickAt(x11::Point where, x11::MouseButton button);
// The left button goes down, or up, with the pointer moved to WHERE first.
bool pressMouseAt(x11::Point where, bool down);
bool movePointerTo(x11::Point where);
bool typeKeyCombination(std::uint32_t macKeyCode, std::uint32_t carbonModifiers);
// The Mac key whose unshifted character is CHARACTER, on the server's keyboard.
std::optional<std::uint16_t> keyTypingCharacter(char character);
// Waits until the server has handled what was sent so far.
void waitForTheServer();

// Every pixel of the screen at FRAME (the Mac's coordinates), at the display's scale; null when
// the server gives no picture. The caller destroys it.
cairo_surface_t* screenPixels(mac::NSRect frame);
// How many pixels the display shows per point.
int displayScale();

}  // namespace desktop
