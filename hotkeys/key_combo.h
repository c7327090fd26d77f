#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hotkeys/key.h"
#include "platform/event_modifier_flags.h"
#include "platform/value.h"

// A shortcut in the form Carbon hotkey registration takes: a virtual key code and a Carbon
// modifier mask.
struct KeyCombo {
  std::uint32_t carbonKeyCode = 0;
  std::uint32_t carbonModifiers = 0;

  KeyCombo(std::uint32_t carbonKeyCode, std::uint32_t carbonModifiers);
  KeyCombo(Key key, mac::NSEventModifierFlags modifiers);
  // A stored shortcut whose key text names no key lands on the A key rather than failing.
  KeyCombo(std::string_view keyName, mac::NSEventModifierFlags modifiers);

  // Reads the form `dictionary` writes. Nothing when "keyCode" or "modifiers" is missing, is
  // not an integer, or does not fit in 32 unsigned bits.
  static std::optional<KeyCombo> fromDictionary(const mac::Value::Dictionary& dictionary);

  std::optional<Key> key() const;
  // No key stores code 0, which reads back as the A key.
  void setKey(std::optional<Key> key);

  mac::NSEventModifierFlags modifiers() const;
  void setModifiers(mac::NSEventModifierFlags modifiers);

  // The modifier glyphs followed by the key's display text, e.g. "⌃⌘P"; the glyphs alone when
  // the code names no key.
  std::string description() const;

  // {"keyCode": carbonKeyCode, "modifiers": carbonModifiers}, both as 64-bit integers.
  mac::Value::Dictionary dictionary() const;

  bool operator==(const KeyCombo&) const = default;
};
