/*
 * Feeds made-up motion, button and key events to the X server through XTest. The small functions
 * each queue one event and flush it without waiting for it to be handled; the click and the key
 * combination are sequences of them.
 */
#include "platform/desktop/x11/synthetic_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <vector>

#include "platform/desktop/x11/key_map.h"

namespace x11 {

bool movePointer(Connection& connection, Point rootLocation) {
  if (!connection.hasXTest) return false;
  // Points become pixels here and the fraction is cut off: at scale 2, x 10.75 becomes 21.
  XTestFakeMotionEvent(connection.display, connection.screen,
                       int(rootLocation.x * connection.scale),
                       int(rootLocation.y * connection.scale), CurrentTime);
  XFlush(connection.display);
  return true;
}

bool pressMouseButton(Connection& connection, MouseButton button, bool down) {
  if (!connection.hasXTest || button == MouseButton::Other) return false;
  XTestFakeButtonEvent(connection.display, button == MouseButton::Left ? Button1 : Button3, down,
                       CurrentTime);
  XFlush(connection.display);
  return true;
}

bool clickAt(Connection& connection, Point rootLocation, MouseButton button) {
  // The chain stops at the first failure, so no button goes down unless the pointer was moved.
  return movePointer(connection, rootLocation) && pressMouseButton(connection, button, true) &&
         pressMouseButton(connection, button, false);
}

bool pressKeycode(Connection& connection, unsigned int keycode, bool down) {
  if (!connection.hasXTest || keycode == 0) return false;
  XTestFakeKeyEvent(connection.display, keycode, down, CurrentTime);
  XFlush(connection.display);
  return true;
}

bool typeKeyCombination(Connection& connection, std::uint32_t macKeyCode,
                        std::uint32_t carbonModifiers) {
  unsigned int key = keycodeForMacKeyCode(connection, macKeyCode);
  // Checked before any modifier is pressed, so this failure leaves no key held down.
  if (!connection.hasXTest || key == 0) return false;
  ModifierState modifiers = xModifiersForCarbon(carbonModifiers);
  std::vector<unsigned int> held;
  for (auto [mask, keysym] : {std::pair{ControlMask, XK_Control_L}, std::pair{Mod1Mask, XK_Alt_L},
                              std::pair{Mod4Mask, XK_Super_L}, std::pair{ShiftMask, XK_Shift_L}})
    if (modifiers & mask) held.push_back(XKeysymToKeycode(connection.display, keysym));
  // The result is 0 when the keyboard has no caps lock key; the combination is then typed without
  // it.
  unsigned int capsLock = XKeysymToKeycode(connection.display, XK_Caps_Lock);
  bool caps = (modifiers & LockMask) && capsLock != 0;
  // Caps lock changes on a full press and release, so it is tapped before and after the key rather
  // than held like the others.
  auto toggleCapsLock = [&] {
    pressKeycode(connection, capsLock, true);
    pressKeycode(connection, capsLock, false);
  };
  if (caps) toggleCapsLock();
  for (unsigned int modifier : held) pressKeycode(connection, modifier, true);
  pressKeycode(connection, key, true);
  pressKeycode(connection, key, false);
  // Released in reverse order: Control then Shift going down means Shift then Control coming up.
  for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
    pressKeycode(connection, *modifier, false);
  if (caps) toggleCapsLock();
  return true;
}

}  // namespace x11
