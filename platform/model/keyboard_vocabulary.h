#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/event_modifier_flags.h"

namespace model {

// The keyboard vocabulary of the non-native hosts: the Mac's US ANSI keyboard (and the ISO
// keyboard's section key), its keys' names and the characters a Mac gives for each.

// How a key behaves beyond its characters.
enum class KeyKind {
  character,  // shift chooses the character
  letter,     // shift or caps lock gives the capital
  function,   // F-keys and navigation keys: the function flag is set
  arrow,      // the function and numeric-pad flags are set
  keypad,     // the numeric-pad flag is set
  modifier,   // changes the flags only: no key press of its own
};

struct KeyboardKey {
  std::uint16_t code;
  KeyKind kind;
  std::string_view unshifted;             // charactersIgnoringModifiers
  std::string_view shifted;               // the same with shift held
  std::array<std::string_view, 5> names;  // what a combination may call it; unused slots empty
};

// The key of that name (any case) or that virtual key code; nullptr for none.
const KeyboardKey* keyNamed(std::string_view name);
const KeyboardKey* keyWithCode(std::uint16_t code);

// The flags a key press of that kind carries besides the modifiers held.
mac::NSEventModifierFlags flagsOfKind(KeyKind kind);
// Shift applies; control, option and command do not; caps lock capitalises letters only.
std::string charactersIgnoringModifiers(const KeyboardKey& key, mac::NSEventModifierFlags flags);

// One key pressed with modifiers held.
struct KeyStroke {
  std::uint16_t keyCode = 0;
  // The AppKit flags of the modifiers held, caps lock included.
  mac::NSEventModifierFlags modifierFlags = 0;

  bool operator==(const KeyStroke&) const = default;
};

// Reads a combination such as "ctrl+cmd+p", "cmd+shift+comma" or "caps+cmd+c": modifiers
// (ctrl, opt, shift, cmd, caps) and one key name joined by "+", all case-insensitive. Nothing,
// with the reason in `error`, when the text names no such combination.
std::optional<KeyStroke> parseKeyStroke(std::string_view combo, std::string& error);

// The Carbon modifier mask of the command, shift, option and control flags held.
std::uint32_t carbonModifiers(mac::NSEventModifierFlags modifierFlags);

}  // namespace model
