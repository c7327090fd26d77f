/*
 * Turns Xlib's button and key events into the app's own structures. The caller must pass the
 * matching event type, as each function reads its member of the event union unchecked.
 */
#include "platform/desktop/x11/input_events.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11 {

MouseEvent mouseEventFrom(const Event& event) {
  const XButtonEvent& button = event.xbutton;
  MouseEvent result;
  // The middle button and the wheel, which X reports as buttons 4 and 5, become Other.
  result.button = button.button == Button1   ? MouseButton::Left
                  : button.button == Button3 ? MouseButton::Right
                                             : MouseButton::Other;
  result.down = event.type == ButtonPress;
  result.location = {double(button.x), double(button.y)};
  result.rootLocation = {double(button.x_root), double(button.y_root)};
  result.time = button.time;
  return result;
}

KeyEvent keyEventFrom(const Event& event) {
  // A copy, because Xlib's lookup functions take a non-const pointer.
  XKeyEvent key = event.xkey;
  KeyEvent result;
  result.down = event.type == KeyPress;
  result.keycode = key.keycode;
  result.modifiers = key.state;
  result.time = key.time;
  result.keysym = XLookupKeysym(&key, 0);
  // XLookupString types Latin-1, which is the first 256 code points of Unicode.
  char text[32];
  KeySym typed = 0;
  int length = XLookupString(&key, text, sizeof text, &typed, nullptr);
  for (int i = 0; i < length; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      result.text += static_cast<char>(byte);
    } else {
      // Latin-1 above 0x7F takes two bytes in UTF-8: 0xE9 (é) becomes 0xC3 0xA9.
      result.text += static_cast<char>(0xC0 | (byte >> 6));
      result.text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return result;
}

}  // namespace x11
