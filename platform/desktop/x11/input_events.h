#pragma once

#include <string>

#include "platform/desktop/x11/geometry.h"
#include "platform/desktop/x11/x11_types.h"

namespace x11 {

enum class MouseButton { Left, Right, Other };

// A mouse button going down or up on one of the app's windows.
struct MouseEvent {
  MouseButton button = MouseButton::Left;
  bool down = true;
  Point location;      // in the window, from its top left
  Point rootLocation;  // on the screen, X coordinates
  unsigned long time = 0;
};

// X's modifier bits as a key event carries them (ShiftMask, ControlMask, Mod1Mask...).
using ModifierState = unsigned int;

struct KeyEvent {
  bool down = true;
  unsigned int keycode = 0;  // the display's key code
  KeySymbol keysym = 0;      // the key's symbol without modifiers applied (XK_a for "A")
  ModifierState modifiers = 0;
  std::string text;  // what the key types with its modifiers, UTF-8
  // What it types with shift and caps lock alone (a capital for either), UTF-8.
  std::string shiftedText;
  unsigned long time = 0;
};

// Reads a ButtonPress/ButtonRelease or KeyPress/KeyRelease event.
MouseEvent mouseEventFrom(const Event& event);
KeyEvent keyEventFrom(const Event& event);

}  // namespace x11
