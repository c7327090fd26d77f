#include "preferences/captured_key.h"

#include <algorithm>
#include <array>
#include <string_view>

using namespace mac;

namespace {

// Only these count as modifiers of a shortcut.
constexpr NSEventModifierFlags kShortcutModifiers =
    NSEventModifierFlagShift | NSEventModifierFlagControl | NSEventModifierFlagOption |
    NSEventModifierFlagCommand;

constexpr std::array<Key, 20> kFunctionKeys{
    Key::f1,  Key::f2,  Key::f3,  Key::f4,  Key::f5,  Key::f6,  Key::f7,
    Key::f8,  Key::f9,  Key::f10, Key::f11, Key::f12, Key::f13, Key::f14,
    Key::f15, Key::f16, Key::f17, Key::f18, Key::f19, Key::f20,
};

// What the system and every app keep for Command alone ("z" appears twice). "+" has no key of
// its own: the keypad's plus types it.
constexpr std::array<std::string_view, 15> kKeptForCommandAlone{
    "c", "v", "z", "f", ",", "h", "q", "n", "z", "a", "x", "\r", "m", "-", "+"};

// The refused texts are ASCII, so ASCII case folding decides exactly whether a text is one.
std::string lowercased(std::string text) {
  for (char& character : text) {
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  return text;
}

// Refused by what the key is (the combination that would be registered) and by what it types
// (what the apps' menus answer to), so that Command with the keypad's minus stays refused too.
bool isKeptForCommandAlone(Key key, const std::string& characters) {
  const std::string typed = lowercased(characters);
  return std::ranges::any_of(kKeptForCommandAlone, [key, &typed](std::string_view kept) {
    return keyFromName(kept) == key || typed == kept;
  });
}

// Letters, digits, punctuation and space, on the main keys or the keypad.
bool typesCharacter(Key key) {
  if (key >= Key::a && key <= Key::space) return true;
  if (key >= Key::keypad0 && key <= Key::keypad9) return true;
  switch (key) {
    case Key::keypadDecimal:
    case Key::keypadDivide:
    case Key::keypadEquals:
    case Key::keypadMinus:
    case Key::keypadMultiply:
    case Key::keypadPlus:
      return true;
    default:
      return false;
  }
}

// The keys that move the insertion point, select (with shift), start a new line or delete in
// every app's text.
bool editsText(Key key) {
  switch (key) {
    case Key::upArrow:
    case Key::downArrow:
    case Key::leftArrow:
    case Key::rightArrow:
    case Key::return_:
    case Key::tab:
    case Key::delete_:
    case Key::forwardDelete:
    case Key::home:
    case Key::end:
    case Key::pageUp:
    case Key::pageDown:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<CapturedKey> capturedKey(std::uint16_t keyCode, const std::string& characters) {
  const std::optional<Key> key = keyFromCarbonKeyCode(keyCode);
  if (!key) return std::nullopt;
  if (std::ranges::find(kFunctionKeys, *key) != kFunctionKeys.end()) {
    return CapturedKey{*key, std::string(acceptedNames(*key).front())};
  }
  if (keyFromName(characters) == key) return CapturedKey{*key, characters};
  return CapturedKey{*key, std::string(nameOfKey(*key))};
}

bool isReservedCombination(NSEventModifierFlags flags, Key key, const std::string& characters) {
  switch (flags & kShortcutModifiers) {
    case NSEventModifierFlagCommand:
      return isKeptForCommandAlone(key, characters);
    case NSEventModifierFlagShift:
      return typesCharacter(key) || editsText(key);
    default:
      return false;
  }
}
