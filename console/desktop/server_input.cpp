/*
 * Passes the console's input and screen requests to the X helpers, supplying the current desktop
 * host's connection to those that need one, so a host must exist by then.
 */
#include "console/desktop/server_input.h"

#include "platform/desktop/drawn_window.h"
#include "platform/desktop/host.h"
#include "platform/desktop/x11/display_scale.h"
#include "platform/desktop/x11/key_map.h"
#include "platform/desktop/x11/screenshot.h"
#include "platform/desktop/x11/synthetic_input.h"

namespace server_input {
namespace {

x11::Connection& connection() {
  return desktop::Host::current().connection();
}

}  // namespace

bool clickAt(x11::Point where, x11::MouseButton button) {
  return x11::clickAt(connection(), where, button);
}

bool pressLeftButtonAt(x11::Point where, bool down) {
  // The move comes first because the button press carries no position; when the move fails, &&
  // skips the press.
  return x11::movePointer(connection(), where) &&
         x11::pressMouseButton(connection(), x11::MouseButton::Left, down);
}

bool movePointerTo(x11::Point where) {
  return x11::movePointer(connection(), where);
}

bool typeKey(std::uint16_t macKeyCode, std::uint32_t carbonModifiers) {
  return x11::typeKeyCombination(connection(), macKeyCode, carbonModifiers);
}

std::optional<std::uint16_t> keyTypingCharacter(char character) {
  // An ASCII character is its own Latin-1 key symbol.
  auto code = x11::macKeyCodeForKeysym(static_cast<unsigned char>(character));
  if (!code) return std::nullopt;
  return static_cast<std::uint16_t>(*code);
}

void sync() {
  x11::sync(connection());
}

int scale() {
  return connection().scale;
}

// FRAME goes from global points to X coordinates and then to pixels, which the capture takes.
cairo_surface_t* captureScreen(const mac::NSRect& frame) {
  // Every pixel of it, as the Mac's screenshots are at the screen's backing scale.
  return x11::captureScreen(connection(), x11::inPixels(connection(), desktop::toX(frame)));
}

}  // namespace server_input
