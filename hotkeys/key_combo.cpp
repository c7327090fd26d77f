/*
 * Converts keys, key names, AppKit flags and dictionaries to and from the two Carbon numbers that
 * a KeyCombo stores. The key and name constructors delegate down to the raw one, and the getters
 * translate back on each call, so no second form can drift out of step.
 */
#include "hotkeys/key_combo.h"

#include <utility>

#include "hotkeys/modifier_flags.h"

using namespace mac;

namespace {

std::optional<std::uint32_t> uint32Entry(const Value::Dictionary& dictionary,
                                         const std::string& name) {
  auto entry = dictionary.find(name);
  if (entry == dictionary.end()) return std::nullopt;
  auto integer = entry->second.asInteger();
  // Rejects rather than truncates: 4294967296 would otherwise wrap to 0 and read back as the A
  // key.
  if (!integer || !std::in_range<std::uint32_t>(*integer)) return std::nullopt;
  return static_cast<std::uint32_t>(*integer);
}

}  // namespace

KeyCombo::KeyCombo(std::uint32_t carbonKeyCode, std::uint32_t carbonModifiers)
    : carbonKeyCode(carbonKeyCode), carbonModifiers(carbonModifiers) {}

KeyCombo::KeyCombo(Key key, NSEventModifierFlags modifiers)
    : KeyCombo(::carbonKeyCode(key), carbonFlags(modifiers)) {}

KeyCombo::KeyCombo(std::string_view keyName, NSEventModifierFlags modifiers)
    : KeyCombo(keyFromName(keyName).value_or(Key::a), modifiers) {}

std::optional<KeyCombo> KeyCombo::fromDictionary(const Value::Dictionary& dictionary) {
  auto keyCode = uint32Entry(dictionary, "keyCode");
  auto modifiers = uint32Entry(dictionary, "modifiers");
  if (!keyCode || !modifiers) return std::nullopt;
  // Only the width was checked. A keyCode of 500 loads, and key() then returns nothing for it.
  return KeyCombo(*keyCode, *modifiers);
}

std::optional<Key> KeyCombo::key() const {
  return keyFromCarbonKeyCode(carbonKeyCode);
}

void KeyCombo::setKey(std::optional<Key> key) {
  carbonKeyCode = key ? ::carbonKeyCode(*key) : 0;
}

NSEventModifierFlags KeyCombo::modifiers() const {
  return modifierFlagsFromCarbon(carbonModifiers);
}

void KeyCombo::setModifiers(NSEventModifierFlags modifiers) {
  carbonModifiers = carbonFlags(modifiers);
}

std::string KeyCombo::description() const {
  std::string text = modifierGlyphs(modifiers());
  // `this->` is needed because the variable being declared already hides the method's name.
  if (auto key = this->key()) text += ::description(*key);
  return text;
}

Value::Dictionary KeyCombo::dictionary() const {
  return {{"keyCode", Value(carbonKeyCode)}, {"modifiers", Value(carbonModifiers)}};
}
