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

namespace {

// XLookupString types Latin-1, which is the first 256 code points of Unicode.
std::string utf8FromLatin1(const char* text, int length) {
  std::string utf8;
  for (int i = 0; i < length; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      utf8 += static_cast<char>(byte);
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

// What the key types with only shift and caps lock applied, as a Mac's keyboard layout gives a
// key's characters ignoring the other modifiers: either of them capitalises a letter.
std::string shiftedTextOf(const XKeyEvent& key) {
  XKeyEvent plain = key;
  plain.state &= ShiftMask | LockMask;
  char text[32];
  KeySym symbol = NoSymbol;
  int length = XLookupString(&plain, text, sizeof text, &symbol, nullptr);
  KeySym lower = symbol, upper = symbol;
  XConvertCase(symbol, &lower, &upper);
  if (plain.state != 0 && lower != upper && upper <= 0xff) {
    const char capital = static_cast<char>(upper);
    return utf8FromLatin1(&capital, 1);
  }
  return utf8FromLatin1(text, length);
}

}  // namespace

KeyEvent keyEventFrom(const Event& event) {
  XKeyEvent key = event.xkey;
  KeyEvent result;
  result.down = event.type == KeyPress;
  result.keycode = key.keycode;
  result.modifiers = key.state;
  result.time = key.time;
  result.keysym = XLookupKeysym(&key, 0);
  char text[32];
  KeySym typed = 0;
  int length = XLookupString(&key, text, sizeof text, &typed, nullptr);
  result.text = utf8FromLatin1(text, length);
  result.shiftedText = shiftedTextOf(key);
  return result;
}

}  // namespace x11
