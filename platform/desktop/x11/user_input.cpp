/*
 * Passes input and screen requests to the X layer on the current host's connection, converting
 * characters and coordinates on the way.
 */
#include "platform/desktop/x11/user_input.h"

#include "platform/desktop/x11/display_scale.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/key_map.h"
#include "platform/desktop/x11/mac_coordinates.h"
#include "platform/desktop/x11/screenshot.h"
#include "platform/desktop/x11/synthetic_input.h"

namespace desktop {
namespace {

x11::Connection& display() {
  return x11::Host::current().connection();
}

}  // namespace

bool clickAt(x11::Point where, x11::MouseButton button) {
  return x11::clickAt(display(), where, button);
}

bool pressMouseAt(x11::Point where, bool down) {
  return x11::movePointer(display(), where) &&
         x11::pressMouseButton(display(), x11::MouseButton::Left, down);
}

bool movePointerTo(x11::Point where) {
  return x11::movePointer(display(), where);
}

bool typeKeyCombination(std::uint32_t macKeyCode, std::uint32_t carbonModifiers) {
  return x11::typeKeyCombination(display(), macKeyCode, carbonModifiers);
}

// The cast through unsigned char keeps a character above 127 from turning negative where char is
// signed: 0xE9 gives 233, not -23.
std::optional<std::uint16_t> keyTypingCharacter(char character) {
  // An ASCII character is its own Latin-1 key symbol.
  auto code = x11::macKeyCodeForKeysym(static_cast<unsigned char>(character));
  if (!code) return std::nullopt;
  return static_cast<std::uint16_t>(*code);
}

void waitForTheServer() {
  // The input functions only flush their events, so a caller that wants to see their effect has to
  // wait here first.
  x11::sync(display());
}

cairo_surface_t* screenPixels(mac::NSRect frame) {
  // The frame goes from the Mac's coordinates to X points, then to pixels.
  return x11::captureScreen(display(), x11::inPixels(display(), toX(frame)));
}

int displayScale() {
  return display().scale;
}

}  // namespace desktop
