/*
 * Translates between key names, key codes, characters and modifier masks, all from two constant
 * tables, one of keys and one of modifiers. parseKeyStroke splits a combo such as "cmd+shift+k",
 * looks up the leading parts as modifiers and the last as a key, and gives a key code with AppKit
 * flags. From those, keyWithCode finds the table row again, charactersIgnoringModifiers gives its
 * text, flagsOfKind the flags its kind brings, and carbonModifiers the mask that hotkeys use.
 * Nothing here changes after start, and the returned pointers lead into the tables, so they last
 * as long as the program.
 */
#include "platform/model/keyboard_vocabulary.h"

#include <vector>

#include "platform/carbon_keys.h"

using namespace mac;

namespace model {
namespace {

// The ISO keyboard's key left of 1 (kVK_ISO_Section): no shortcut can name it.
constexpr std::uint16_t kISOSectionKeyCode = 0x0A;

// The US ANSI keyboard, and the ISO keyboard's section key. F-keys, navigation keys and keypad
// clear give AppKit's private-use function-key characters.
// clang-format off
constexpr KeyboardKey keyboard[] = {
    {kVK_ANSI_A, KeyKind::letter, "a", "A", {"a"}},
    {kVK_ANSI_B, KeyKind::letter, "b", "B", {"b"}},
    {kVK_ANSI_C, KeyKind::letter, "c", "C", {"c"}},
    {kVK_ANSI_D, KeyKind::letter, "d", "D", {"d"}},
    {kVK_ANSI_E, KeyKind::letter, "e", "E", {"e"}},
    {kVK_ANSI_F, KeyKind::letter, "f", "F", {"f"}},
    {kVK_ANSI_G, KeyKind::letter, "g", "G", {"g"}},
    {kVK_ANSI_H, KeyKind::letter, "h", "H", {"h"}},
    {kVK_ANSI_I, KeyKind::letter, "i", "I", {"i"}},
    {kVK_ANSI_J, KeyKind::letter, "j", "J", {"j"}},
    {kVK_ANSI_K, KeyKind::letter, "k", "K", {"k"}},
    {kVK_ANSI_L, KeyKind::letter, "l", "L", {"l"}},
    {kVK_ANSI_M, KeyKind::letter, "m", "M", {"m"}},
    {kVK_ANSI_N, KeyKind::letter, "n", "N", {"n"}},
    {kVK_ANSI_O, KeyKind::letter, "o", "O", {"o"}},
    {kVK_ANSI_P, KeyKind::letter, "p", "P", {"p"}},
    {kVK_ANSI_Q, KeyKind::letter, "q", "Q", {"q"}},
    {kVK_ANSI_R, KeyKind::letter, "r", "R", {"r"}},
    {kVK_ANSI_S, KeyKind::letter, "s", "S", {"s"}},
    {kVK_ANSI_T, KeyKind::letter, "t", "T", {"t"}},
    {kVK_ANSI_U, KeyKind::letter, "u", "U", {"u"}},
    {kVK_ANSI_V, KeyKind::letter, "v", "V", {"v"}},
    {kVK_ANSI_W, KeyKind::letter, "w", "W", {"w"}},
    {kVK_ANSI_X, KeyKind::letter, "x", "X", {"x"}},
    {kVK_ANSI_Y, KeyKind::letter, "y", "Y", {"y"}},
    {kVK_ANSI_Z, KeyKind::letter, "z", "Z", {"z"}},
    {kVK_ANSI_0, KeyKind::character, "0", ")", {"zero", "0"}},
    {kVK_ANSI_1, KeyKind::character, "1", "!", {"one", "1"}},
    {kVK_ANSI_2, KeyKind::character, "2", "@", {"two", "2"}},
    {kVK_ANSI_3, KeyKind::character, "3", "#", {"three", "3"}},
    {kVK_ANSI_4, KeyKind::character, "4", "$", {"four", "4"}},
    {kVK_ANSI_5, KeyKind::character, "5", "%", {"five", "5"}},
    {kVK_ANSI_6, KeyKind::character, "6", "^", {"six", "6"}},
    {kVK_ANSI_7, KeyKind::character, "7", "&", {"seven", "7"}},
    {kVK_ANSI_8, KeyKind::character, "8", "*", {"eight", "8"}},
    {kVK_ANSI_9, KeyKind::character, "9", "(", {"nine", "9"}},
    {kVK_ANSI_Period, KeyKind::character, ".", ">", {"period", "."}},
    {kVK_ANSI_Quote, KeyKind::character, "'", "\"", {"quote", "\""}},
    {kVK_ANSI_RightBracket, KeyKind::character, "]", "}", {"rightbracket", "]"}},
    {kVK_ANSI_Semicolon, KeyKind::character, ";", ":", {"semicolon", ";"}},
    {kVK_ANSI_Slash, KeyKind::character, "/", "?", {"slash", "/"}},
    {kVK_ANSI_Backslash, KeyKind::character, "\\", "|", {"backslash", "\\"}},
    {kVK_ANSI_Comma, KeyKind::character, ",", "<", {"comma", ","}},
    {kVK_ANSI_Equal, KeyKind::character, "=", "+", {"equal", "="}},
    {kVK_ANSI_Grave, KeyKind::character, "`", "~", {"grave", "`", "ˋ", "｀"}},
    {kVK_ANSI_LeftBracket, KeyKind::character, "[", "{", {"leftbracket", "["}},
    {kVK_ANSI_Minus, KeyKind::character, "-", "_", {"minus", "-"}},
    {kVK_Space, KeyKind::character, " ", " ", {"space", " ", "␣"}},
    {kVK_Tab, KeyKind::character, "\t", "\x19", {"tab", "\t", "⇥"}},
    {kVK_Return, KeyKind::character, "\r", "\r", {"return", "\r", "↩\uFE0E", "⏎", "⮐"}},
    {kVK_Command, KeyKind::modifier, "", "", {"command", "⌘", "\uF8FF"}},
    {kVK_RightCommand, KeyKind::modifier, "", "", {"rightcommand"}},
    {kVK_Option, KeyKind::modifier, "", "", {"option", "⌥"}},
    {kVK_RightOption, KeyKind::modifier, "", "", {"rightoption"}},
    {kVK_Control, KeyKind::modifier, "", "", {"control", "⌃"}},
    {kVK_RightControl, KeyKind::modifier, "", "", {"rightcontrol"}},
    {kVK_Shift, KeyKind::modifier, "", "", {"shift", "⇧"}},
    {kVK_RightShift, KeyKind::modifier, "", "", {"rightshift"}},
    {kVK_Function, KeyKind::modifier, "", "", {"function", "fn"}},
    {kVK_CapsLock, KeyKind::modifier, "", "", {"capslock", "⇪"}},
    {kVK_PageUp, KeyKind::function, "\uF72C", "\uF72C", {"pageup", "⇞"}},
    {kVK_PageDown, KeyKind::function, "\uF72D", "\uF72D", {"pagedown", "⇟"}},
    {kVK_Home, KeyKind::function, "\uF729", "\uF729", {"home", "↖"}},
    {kVK_End, KeyKind::function, "\uF72B", "\uF72B", {"end", "↘"}},
    {kVK_UpArrow, KeyKind::arrow, "\uF700", "\uF700", {"uparrow", "↑"}},
    {kVK_DownArrow, KeyKind::arrow, "\uF701", "\uF701", {"downarrow", "↓"}},
    {kVK_LeftArrow, KeyKind::arrow, "\uF702", "\uF702", {"leftarrow", "←"}},
    {kVK_RightArrow, KeyKind::arrow, "\uF703", "\uF703", {"rightarrow", "→"}},
    {kVK_F1, KeyKind::function, "\uF704", "\uF704", {"f1", "\uF860F1"}},
    {kVK_F2, KeyKind::function, "\uF705", "\uF705", {"f2", "\uF860F2"}},
    {kVK_F3, KeyKind::function, "\uF706", "\uF706", {"f3", "\uF860F3"}},
    {kVK_F4, KeyKind::function, "\uF707", "\uF707", {"f4", "\uF860F4"}},
    {kVK_F5, KeyKind::function, "\uF708", "\uF708", {"f5", "\uF860F5"}},
    {kVK_F6, KeyKind::function, "\uF709", "\uF709", {"f6", "\uF860F6"}},
    {kVK_F7, KeyKind::function, "\uF70A", "\uF70A", {"f7", "\uF860F7"}},
    {kVK_F8, KeyKind::function, "\uF70B", "\uF70B", {"f8", "\uF860F8"}},
    {kVK_F9, KeyKind::function, "\uF70C", "\uF70C", {"f9", "\uF860F9"}},
    {kVK_F10, KeyKind::function, "\uF70D", "\uF70D", {"f10", "\uF861F10"}},
    {kVK_F11, KeyKind::function, "\uF70E", "\uF70E", {"f11", "\uF861F11"}},
    {kVK_F12, KeyKind::function, "\uF70F", "\uF70F", {"f12", "\uF861F12"}},
    {kVK_F13, KeyKind::function, "\uF710", "\uF710", {"f13", "\uF861F13"}},
    {kVK_F14, KeyKind::function, "\uF711", "\uF711", {"f14", "\uF861F14"}},
    {kVK_F15, KeyKind::function, "\uF712", "\uF712", {"f15", "\uF861F15"}},
    {kVK_F16, KeyKind::function, "\uF713", "\uF713", {"f16", "\uF861F16"}},
    {kVK_F17, KeyKind::function, "\uF714", "\uF714", {"f17", "\uF861F17"}},
    {kVK_F18, KeyKind::function, "\uF715", "\uF715", {"f18", "\uF861F18"}},
    {kVK_F19, KeyKind::function, "\uF716", "\uF716", {"f19", "\uF861F19"}},
    {kVK_F20, KeyKind::function, "\uF717", "\uF717", {"f20", "\uF861F20"}},
    {kVK_ANSI_Keypad0, KeyKind::keypad, "0", "0", {"keypad0"}},
    {kVK_ANSI_Keypad1, KeyKind::keypad, "1", "1", {"keypad1"}},
    {kVK_ANSI_Keypad2, KeyKind::keypad, "2", "2", {"keypad2"}},
    {kVK_ANSI_Keypad3, KeyKind::keypad, "3", "3", {"keypad3"}},
    {kVK_ANSI_Keypad4, KeyKind::keypad, "4", "4", {"keypad4"}},
    {kVK_ANSI_Keypad5, KeyKind::keypad, "5", "5", {"keypad5"}},
    {kVK_ANSI_Keypad6, KeyKind::keypad, "6", "6", {"keypad6"}},
    {kVK_ANSI_Keypad7, KeyKind::keypad, "7", "7", {"keypad7"}},
    {kVK_ANSI_Keypad8, KeyKind::keypad, "8", "8", {"keypad8"}},
    {kVK_ANSI_Keypad9, KeyKind::keypad, "9", "9", {"keypad9"}},
    {kVK_ANSI_KeypadClear, KeyKind::keypad, "\uF739", "\uF739", {"keypadclear", "⌧"}},
    {kVK_ANSI_KeypadDecimal, KeyKind::keypad, ".", ".", {"keypaddecimal"}},
    {kVK_ANSI_KeypadDivide, KeyKind::keypad, "/", "/", {"keypaddivide"}},
    {kVK_ANSI_KeypadEnter, KeyKind::keypad, "\x03", "\x03", {"keypadenter"}},
    {kVK_ANSI_KeypadEquals, KeyKind::keypad, "=", "=", {"keypadequals"}},
    {kVK_ANSI_KeypadMinus, KeyKind::keypad, "-", "-", {"keypadminus"}},
    {kVK_ANSI_KeypadMultiply, KeyKind::keypad, "*", "*", {"keypadmultiply"}},
    {kVK_ANSI_KeypadPlus, KeyKind::keypad, "+", "+", {"keypadplus"}},
    {kVK_Escape, KeyKind::character, "\x1b", "\x1b", {"escape", "⎋"}},
    {kVK_Delete, KeyKind::character, "\x7f", "\x7f", {"delete", "⌫"}},
    {kVK_ForwardDelete, KeyKind::function, "\uF728", "\uF728", {"forwarddelete", "⌦"}},
    {kVK_Help, KeyKind::function, "\uF746", "\uF746", {"help", "?\u20DD"}},
    {kVK_VolumeUp, KeyKind::character, "", "", {"volumeup", "🔊"}},
    {kVK_VolumeDown, KeyKind::character, "", "", {"volumedown", "🔉"}},
    {kVK_Mute, KeyKind::character, "", "", {"mute", "🔇"}},
    {kISOSectionKeyCode, KeyKind::character, "§", "±", {"section", "§"}},
};
// clang-format on

struct Modifier {
  // Must be in lower case, since modifierNamed lowers its input before comparing; a capital here
  // would make the entry unreachable.
  std::string_view name;
  // parseKeyStroke adds this flag to a stroke, and carbonModifiers tests for it.
  NSEventModifierFlags flag;
  std::uint32_t carbonBit;  // 0: hotkeys do not look at it
};

// Only these short names work before a plus: "cmd+k" parses, while "command+k" fails, because
// "command" is a name in the key table and not in this one.
constexpr Modifier modifiers[] = {
    {"ctrl", NSEventModifierFlagControl, controlKey}, {"opt", NSEventModifierFlagOption, optionKey},
    {"shift", NSEventModifierFlagShift, shiftKey},    {"cmd", NSEventModifierFlagCommand, cmdKey},
    {"caps", NSEventModifierFlagCapsLock, 0},
};

// Every name of the keyboard is ASCII where it has letters, so ASCII case folding suffices.
std::string lowercased(std::string_view text) {
  std::string lower(text);
  for (char& character : lower) {
    // The bytes of a multi-byte UTF-8 character lie outside A to Z and pass through unchanged, so
    // "⌘" still matches its row.
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  return lower;
}

// Matches whole names in either letter case, so "CMD" finds "cmd". An empty or unknown name gives
// null, which parseKeyStroke turns into its error.
const Modifier* modifierNamed(std::string_view name) {
  const std::string lower = lowercased(name);
  for (const Modifier& modifier : modifiers) {
    if (modifier.name == lower) return &modifier;
  }
  return nullptr;
}

}  // namespace

// Compares the lowered input with the names of each row, so "Return" and "⏎" lead to the same key.
// The first match in table order wins. A shifted character such as "!" is no name of its key: that
// stroke is written "shift+1".
const KeyboardKey* keyNamed(std::string_view name) {
  const std::string lower = lowercased(name);
  for (const KeyboardKey& key : keyboard) {
    for (std::string_view keyName : key.names) {
      // Without the check for empty names, an empty input, such as the last part of "cmd+", would
      // match a row that has an unused name slot.
      if (!keyName.empty() && keyName == lower) return &key;
    }
  }
  return nullptr;
}

// Null for a code that no row has. Left and right modifier keys have separate codes, so
// kVK_RightShift gives the "rightshift" row and not "shift".
const KeyboardKey* keyWithCode(std::uint16_t code) {
  for (const KeyboardKey& key : keyboard) {
    if (key.code == code) return &key;
  }
  return nullptr;
}

// Gives the flags a key brings by itself, with no modifier held: F5 gives function, keypad 5
// numeric pad, and the up arrow both.
NSEventModifierFlags flagsOfKind(KeyKind kind) {
  switch (kind) {
    case KeyKind::function:
      return NSEventModifierFlagFunction;
    case KeyKind::arrow:
      return NSEventModifierFlagFunction | NSEventModifierFlagNumericPad;
    case KeyKind::keypad:
      return NSEventModifierFlagNumericPad;
    // Letters, plain characters and modifier keys add nothing. A new KeyKind would also land here
    // unless it gets its own case.
    default:
      return 0;
  }
}

// Shift applies; control, option and command do not; caps lock capitalises letters only.
std::string charactersIgnoringModifiers(const KeyboardKey& key, NSEventModifierFlags flags) {
  // Shift and caps lock do not cancel out: the A key gives "A" with either or both. The 1 key
  // gives "!" with shift but stays "1" with caps lock alone.
  const bool shifted = (flags & NSEventModifierFlagShift) ||
                       (key.kind == KeyKind::letter && (flags & NSEventModifierFlagCapsLock));
  // Empty for modifier, volume and mute keys, whose rows have no text.
  return std::string(shifted ? key.shifted : key.unshifted);
}

// Reads modifiers joined by plus signs with one key at the end. On failure the result is empty and
// error names the first part that was not known; on success error is left untouched, so callers
// should test the result. Spaces are not trimmed: "cmd + k" fails on the modifier "cmd " with its
// trailing space.
std::optional<KeyStroke> parseKeyStroke(std::string_view combo, std::string& error) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t plus = combo.find('+', start);
    // With no plus left, npos as the length takes the rest of the text: "cmd+k" gives 3 characters
    // from 0, then the rest from 4. An empty combo still yields one empty part, so parts.back()
    // below is valid. The parts are views into combo, not copies.
    parts.push_back(combo.substr(start, plus == std::string_view::npos ? plus : plus - start));
    if (plus == std::string_view::npos) break;
    // A plus is always a separator: "cmd++" splits into "cmd" and two empty parts and fails on the
    // second. The plus character is reached as "shift+equal" or "keypadplus".
    start = plus + 1;
  }
  KeyStroke stroke;
  // Stops before the last part, which is the key; a lone "k" skips the loop and gets no modifier
  // flag.
  for (std::size_t index = 0; index + 1 < parts.size(); ++index) {
    const Modifier* modifier = modifierNamed(parts[index]);
    if (!modifier) {
      error = "unknown modifier \"" + std::string(parts[index]) + "\"";
      return std::nullopt;
    }
    // Combined with or, so order and repeats make no difference: "shift+cmd+4" equals
    // "cmd+shift+cmd+4".
    stroke.modifierFlags |= modifier->flag;
  }
  // The last part is looked up only as a key. So "shift" alone gives the shift key without its
  // flag, and "cmd" alone is an unknown key.
  const KeyboardKey* key = keyNamed(parts.back());
  if (!key) {
    error = "unknown key \"" + std::string(parts.back()) + "\"";
    return std::nullopt;
  }
  // The flags of the key's kind are not added: "cmd+uparrow" carries command alone, and
  // flagsOfKind supplies the rest.
  stroke.keyCode = key->code;
  return stroke;
}

// Flags without a row in the modifier table, such as function and numeric pad, are dropped, and
// caps lock adds 0. Command, shift and caps lock together thus give cmdKey | shiftKey.
std::uint32_t carbonModifiers(NSEventModifierFlags modifierFlags) {
  std::uint32_t mask = 0;
  for (const Modifier& modifier : modifiers) {
    if (modifierFlags & modifier.flag) mask |= modifier.carbonBit;
  }
  return mask;
}

}  // namespace model
