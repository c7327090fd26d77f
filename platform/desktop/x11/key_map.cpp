/*
 * Translates keys and modifiers between the Mac's virtual key codes and X. Key symbols are the
 * middle step in both directions: the table pairs a Mac code with a symbol, and the display's
 * current keyboard map pairs the symbol with a keycode. Keycodes therefore hold only until the map
 * changes and must be looked up again then, while the table's pairs are fixed. Modifiers are
 * translated bit by bit, except Num Lock, whose bit has to be asked of the server.
 */
#include "platform/desktop/x11/key_map.h"

#include <X11/XF86keysym.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <utility>

#include "platform/carbon_keys.h"

namespace x11 {

namespace {

// Every Mac key that an X keyboard has, by the symbol it types unshifted. The Mac's fn key
// has no symbol on X; its help key sits where a PC keyboard has Insert.
constexpr std::pair<std::uint32_t, KeySymbol> kKeys[] = {
    {mac::kVK_ANSI_A, XK_a},
    {mac::kVK_ANSI_B, XK_b},
    {mac::kVK_ANSI_C, XK_c},
    {mac::kVK_ANSI_D, XK_d},
    {mac::kVK_ANSI_E, XK_e},
    {mac::kVK_ANSI_F, XK_f},
    {mac::kVK_ANSI_G, XK_g},
    {mac::kVK_ANSI_H, XK_h},
    {mac::kVK_ANSI_I, XK_i},
    {mac::kVK_ANSI_J, XK_j},
    {mac::kVK_ANSI_K, XK_k},
    {mac::kVK_ANSI_L, XK_l},
    {mac::kVK_ANSI_M, XK_m},
    {mac::kVK_ANSI_N, XK_n},
    {mac::kVK_ANSI_O, XK_o},
    {mac::kVK_ANSI_P, XK_p},
    {mac::kVK_ANSI_Q, XK_q},
    {mac::kVK_ANSI_R, XK_r},
    {mac::kVK_ANSI_S, XK_s},
    {mac::kVK_ANSI_T, XK_t},
    {mac::kVK_ANSI_U, XK_u},
    {mac::kVK_ANSI_V, XK_v},
    {mac::kVK_ANSI_W, XK_w},
    {mac::kVK_ANSI_X, XK_x},
    {mac::kVK_ANSI_Y, XK_y},
    {mac::kVK_ANSI_Z, XK_z},
    {mac::kVK_ANSI_0, XK_0},
    {mac::kVK_ANSI_1, XK_1},
    {mac::kVK_ANSI_2, XK_2},
    {mac::kVK_ANSI_3, XK_3},
    {mac::kVK_ANSI_4, XK_4},
    {mac::kVK_ANSI_5, XK_5},
    {mac::kVK_ANSI_6, XK_6},
    {mac::kVK_ANSI_7, XK_7},
    {mac::kVK_ANSI_8, XK_8},
    {mac::kVK_ANSI_9, XK_9},
    {mac::kVK_ANSI_Equal, XK_equal},
    {mac::kVK_ANSI_Minus, XK_minus},
    {mac::kVK_ANSI_RightBracket, XK_bracketright},
    {mac::kVK_ANSI_LeftBracket, XK_bracketleft},
    {mac::kVK_ANSI_Quote, XK_apostrophe},
    {mac::kVK_ANSI_Semicolon, XK_semicolon},
    {mac::kVK_ANSI_Backslash, XK_backslash},
    {mac::kVK_ANSI_Comma, XK_comma},
    {mac::kVK_ANSI_Slash, XK_slash},
    {mac::kVK_ANSI_Period, XK_period},
    {mac::kVK_ANSI_Grave, XK_grave},
    {mac::kVK_Return, XK_Return},
    {mac::kVK_Tab, XK_Tab},
    {mac::kVK_Space, XK_space},
    {mac::kVK_Delete, XK_BackSpace},
    {mac::kVK_Escape, XK_Escape},
    {mac::kVK_Command, XK_Super_L},
    {mac::kVK_RightCommand, XK_Super_R},
    {mac::kVK_Shift, XK_Shift_L},
    {mac::kVK_RightShift, XK_Shift_R},
    {mac::kVK_CapsLock, XK_Caps_Lock},
    {mac::kVK_Option, XK_Alt_L},
    {mac::kVK_RightOption, XK_Alt_R},
    {mac::kVK_Control, XK_Control_L},
    {mac::kVK_RightControl, XK_Control_R},
    {mac::kVK_F1, XK_F1},
    {mac::kVK_F2, XK_F2},
    {mac::kVK_F3, XK_F3},
    {mac::kVK_F4, XK_F4},
    {mac::kVK_F5, XK_F5},
    {mac::kVK_F6, XK_F6},
    {mac::kVK_F7, XK_F7},
    {mac::kVK_F8, XK_F8},
    {mac::kVK_F9, XK_F9},
    {mac::kVK_F10, XK_F10},
    {mac::kVK_F11, XK_F11},
    {mac::kVK_F12, XK_F12},
    {mac::kVK_F13, XK_F13},
    {mac::kVK_F14, XK_F14},
    {mac::kVK_F15, XK_F15},
    {mac::kVK_F16, XK_F16},
    {mac::kVK_F17, XK_F17},
    {mac::kVK_F18, XK_F18},
    {mac::kVK_F19, XK_F19},
    {mac::kVK_F20, XK_F20},
    {mac::kVK_ANSI_KeypadDecimal, XK_KP_Decimal},
    {mac::kVK_ANSI_KeypadMultiply, XK_KP_Multiply},
    {mac::kVK_ANSI_KeypadPlus, XK_KP_Add},
    {mac::kVK_ANSI_KeypadClear, XK_Clear},
    {mac::kVK_ANSI_KeypadDivide, XK_KP_Divide},
    {mac::kVK_ANSI_KeypadEnter, XK_KP_Enter},
    {mac::kVK_ANSI_KeypadMinus, XK_KP_Subtract},
    {mac::kVK_ANSI_KeypadEquals, XK_KP_Equal},
    {mac::kVK_ANSI_Keypad0, XK_KP_0},
    {mac::kVK_ANSI_Keypad1, XK_KP_1},
    {mac::kVK_ANSI_Keypad2, XK_KP_2},
    {mac::kVK_ANSI_Keypad3, XK_KP_3},
    {mac::kVK_ANSI_Keypad4, XK_KP_4},
    {mac::kVK_ANSI_Keypad5, XK_KP_5},
    {mac::kVK_ANSI_Keypad6, XK_KP_6},
    {mac::kVK_ANSI_Keypad7, XK_KP_7},
    {mac::kVK_ANSI_Keypad8, XK_KP_8},
    {mac::kVK_ANSI_Keypad9, XK_KP_9},
    {mac::kVK_VolumeUp, XF86XK_AudioRaiseVolume},
    {mac::kVK_VolumeDown, XF86XK_AudioLowerVolume},
    {mac::kVK_Mute, XF86XK_AudioMute},
    {mac::kVK_Help, XK_Insert},
    {mac::kVK_Home, XK_Home},
    {mac::kVK_PageUp, XK_Prior},
    {mac::kVK_ForwardDelete, XK_Delete},
    {mac::kVK_End, XK_End},
    {mac::kVK_PageDown, XK_Next},
    {mac::kVK_LeftArrow, XK_Left},
    {mac::kVK_RightArrow, XK_Right},
    {mac::kVK_DownArrow, XK_Down},
    {mac::kVK_UpArrow, XK_Up},
};

}  // namespace

std::optional<KeySymbol> keysymForMacKeyCode(std::uint32_t macKeyCode) {
  for (const auto& [mac, keysym] : kKeys)
    if (mac == macKeyCode) return keysym;
  return std::nullopt;
}

// The symbol must be the unshifted one: XK_a finds the A key, XK_A finds nothing. No symbol stands
// twice in the table, so the first match is the only one; a new entry has to keep it so.
std::optional<std::uint32_t> macKeyCodeForKeysym(KeySymbol keysym) {
  for (const auto& [mac, symbol] : kKeys)
    if (symbol == keysym) return mac;
  return std::nullopt;
}

// 0 means no such key, whether the table lacks the Mac code or the keyboard map lacks its symbol.
// X keycodes start at 8, so 0 cannot be a real key. Callers must check for it before grabbing,
// since XGrabKey takes 0 as AnyKey.
unsigned int keycodeForMacKeyCode(Connection& connection, std::uint32_t macKeyCode) {
  auto keysym = keysymForMacKeyCode(macKeyCode);
  if (!keysym) return 0;
  return XKeysymToKeycode(connection.display, *keysym);
}

std::optional<std::uint32_t> macKeyCodeForKeycode(Connection& connection, unsigned int keycode) {
  // The keypad's digits are its second level (the first is its navigation keys).
  for (int level = 0; level < 2; ++level) {
    // Only the first layout group is looked at. A keypad key with KP_Home on level 0 and KP_7 on
    // level 1 misses the table first and then gives Keypad7. The unshifted level is tried first,
    // so it wins when both levels are in the table.
    KeySym keysym = XkbKeycodeToKeysym(connection.display, keycode, 0, level);
    if (keysym == NoSymbol) continue;
    if (auto mac = macKeyCodeForKeysym(keysym)) return mac;
  }
  return std::nullopt;
}

// Option becomes Mod1 and Command Mod4, where Alt and Super usually sit. Command with Shift gives
// Mod4Mask | ShiftMask, 0x40 | 0x01 = 0x41. Bits other than these five are dropped. Caps lock does
// come through as LockMask, so grabShortcut masks it off before it compares or grabs a
// combination.
ModifierState xModifiersForCarbon(std::uint32_t carbonModifiers) {
  ModifierState state = 0;
  if (carbonModifiers & mac::controlKey) state |= ControlMask;
  if (carbonModifiers & mac::optionKey) state |= Mod1Mask;
  if (carbonModifiers & mac::cmdKey) state |= Mod4Mask;
  if (carbonModifiers & mac::shiftKey) state |= ShiftMask;
  if (carbonModifiers & mac::alphaLock) state |= LockMask;
  return state;
}

// The reverse of xModifiersForCarbon for the same five bits. An event's state may also carry Num
// Lock or pressed mouse buttons, and these are left out.
std::uint32_t carbonModifiersForX(ModifierState modifiers) {
  std::uint32_t carbon = 0;
  if (modifiers & ControlMask) carbon |= mac::controlKey;
  if (modifiers & Mod1Mask) carbon |= mac::optionKey;
  if (modifiers & Mod4Mask) carbon |= mac::cmdKey;
  if (modifiers & ShiftMask) carbon |= mac::shiftKey;
  if (modifiers & LockMask) carbon |= mac::alphaLock;
  return carbon;
}

// Which modifier bit Num Lock has depends on the keyboard map, so it is searched for on each call.
// The result is 0 when the lock has no key or its key is bound to no modifier; lockVariants then
// just repeats two of its combinations.
ModifierState numLockMask(Connection& connection) {
  KeyCode numLock = XKeysymToKeycode(connection.display, XK_Num_Lock);
  // Unused places in the modifier map hold 0, so searching for keycode 0 would match an empty
  // place and report a wrong modifier.
  if (numLock == 0) return 0;
  XModifierKeymap* map = XGetModifierMapping(connection.display);
  ModifierState mask = 0;
  // The map is eight rows of max_keypermod keycodes, and row n belongs to bit 1 << n, from Shift
  // to Mod5. With four keys to a row, Num Lock at index 16 is in row 4, which gives 0x10,
  // Mod2Mask.
  for (int modifier = 0; modifier < 8 && !mask; ++modifier)
    for (int i = 0; i < map->max_keypermod; ++i)
      if (map->modifiermap[modifier * map->max_keypermod + i] == numLock) mask = 1u << modifier;
  // Xlib allocated the map and it is the caller's to free, so the search must not return early.
  XFreeModifiermap(map);
  return mask;
}

}  // namespace x11
