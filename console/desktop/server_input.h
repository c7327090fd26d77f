#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>

#include "platform/desktop/x11/geometry.h"
#include "platform/desktop/x11/input_events.h"
#include "platform/geometry.h"

// What the desktop's console asks of the X server directly: synthetic input through XTest and
// pictures of the screen. Every other step goes through the desktop host.
namespace server_input {

// False when the server takes none of it.
bool clickAt(x11::Point where, x11::MouseButton button);
// The pointer moves there and the left button goes down, or up.
bool pressLeftButtonAt(x11::Point where, bool down);
bool movePointerTo(x11::Point where);
// The Mac key of that virtual key code, with the Carbon modifiers held.
bool typeKey(std::uint16_t macKeyCode, std::uint32_t carbonModifiers);
// The Mac key whose unshifted character is CHARACTER.
std::optional<std::uint16_t> keyTypingCharacter(char character);
// Waits until the server has handled what was sent.
void sync();
// How many of the server's pixels make one point.
int scale();
// What the screen shows inside FRAME (global points), at the server's pixels; null when the
// server gives no picture. The caller destroys it.
cairo_surface_t* captureScreen(const mac::NSRect& frame);

}  // namespace server_input
