/*
 * Pins the two-way conversion between AppKit modifier flags and Carbon masks, and the KeyCombo
 * value that builds on it. A combo stores a raw Carbon key code and mask, and its accessors
 * translate them, so the tests check both the stored numbers and the translated view. Bad input
 * has two outcomes: an unknown key name becomes key a, while an unusable dictionary gives no
 * combo.
 */
#include "hotkeys/key_combo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "hotkeys/modifier_flags.h"

using namespace mac;

// Shows the raw fields because descriptions can coincide: codes 10 and 52 both have no key, so
// with mask 0x100 each reads as a lone ⌘.
static void PrintTo(const KeyCombo& combo, std::ostream* out) {
  *out << "KeyCombo(" << std::hex << "0x" << combo.carbonKeyCode << ", 0x" << combo.carbonModifiers
       << ")";
}

namespace {

constexpr NSEventModifierFlags command = NSEventModifierFlagCommand;
constexpr NSEventModifierFlags shift = NSEventModifierFlagShift;
constexpr NSEventModifierFlags option = NSEventModifierFlagOption;
constexpr NSEventModifierFlags control = NSEventModifierFlagControl;
constexpr NSEventModifierFlags allFour = command | shift | option | control;
constexpr NSEventModifierFlags everyBit = ~NSEventModifierFlags{0};

TEST(ModifierFlags, KeepOnlyTheFourModifiersInBothDirections) {
  EXPECT_EQ(carbonFlags(command | shift), 0x300u);
  EXPECT_EQ(carbonFlags(NSEventModifierFlagCapsLock), 0u);
  // 0x1B00 is control 0x1000, option 0x800, shift 0x200 and command 0x100 added up; every other
  // bit is dropped.
  EXPECT_EQ(carbonFlags(everyBit), 0x1B00u);
  EXPECT_EQ(modifierFlagsFromCarbon(0x1900), control | option | command);
  EXPECT_EQ(modifierFlagsFromCarbon(0xFFFFFFFF), allFour);
  // The four flags are adjacent bits with shift the lowest, so stepping by shift from 0 to allFour
  // visits all 16 combinations.
  for (NSEventModifierFlags flags = 0; flags <= allFour; flags += NSEventModifierFlagShift) {
    NSEventModifierFlags modifiers = flags & allFour;
    EXPECT_EQ(modifierFlagsFromCarbon(carbonFlags(modifiers)), modifiers);
  }
}

TEST(ModifierFlags, GlyphsFollowControlOptionShiftCommand) {
  EXPECT_EQ(modifierGlyphs(0), "");
  EXPECT_EQ(modifierGlyphs(modifierFlagsFromCarbon(0x1900)), "⌃⌥⌘");
  EXPECT_EQ(modifierGlyphs(everyBit), "⌃⌥⇧⌘");
  EXPECT_EQ(modifierGlyphs(NSEventModifierFlagCapsLock | NSEventModifierFlagFunction), "");
}

TEST(KeyCombo, KeyNameConstructorFallsBackToA) {
  const std::vector<std::pair<KeyCombo, KeyCombo>> cases = {
      {KeyCombo("!", command), KeyCombo(0, 0x100)},
      {KeyCombo("", 0), KeyCombo(0, 0)},
      {KeyCombo("P", control | command | NSEventModifierFlagCapsLock), KeyCombo(0x23, 0x1100)},
      {KeyCombo("keypadPlus", shift), KeyCombo(0x45, 0x200)},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected) << built.description();
}

TEST(KeyCombo, DescriptionIsGlyphsThenKeyText) {
  // Code 10 belongs to no key, so only the modifier glyph is left.
  EXPECT_EQ(KeyCombo(10, 0x100).description(), "⌘");
  EXPECT_EQ(KeyCombo(Key::f5, control | command).description(), "⌃⌘\uF860F5");
  EXPECT_EQ(KeyCombo(Key::return_, 0).description(), "↩\uFE0E");
  EXPECT_EQ(KeyCombo(0xFFFFFFFF, 0xFFFFFFFF).description(), "⌃⌥⇧⌘");
}

TEST(KeyCombo, AccessorsConvertOnWriteAndRead) {
  KeyCombo combo(Key::escape, 0);
  // Clearing the key stores code 0, which is also the code of a, so a combo cannot express having
  // no key.
  combo.setKey(std::nullopt);
  EXPECT_EQ(combo.carbonKeyCode, 0u);
  EXPECT_EQ(combo.key(), Key::a);
  combo.setKey(Key::f12);
  EXPECT_EQ(combo.carbonKeyCode, 0x6Fu);

  combo.setModifiers(NSEventModifierFlagCapsLock | command);
  EXPECT_EQ(combo.carbonModifiers, 0x100u);
  // The field is public and takes any bits; the mask is applied when modifiers() reads it.
  combo.carbonModifiers = 0xFFFF;
  EXPECT_EQ(combo.modifiers(), allFour);
}

TEST(KeyCombo, DictionaryRoundTrips) {
  KeyCombo combo(Key::f12, command | option);
  Value::Dictionary expected = {{"keyCode", Value(std::int64_t{0x6F})},
                                {"modifiers", Value(std::int64_t{0x900})}};
  EXPECT_EQ(combo.dictionary(), expected);
  EXPECT_EQ(KeyCombo::fromDictionary(combo.dictionary()), combo);

  // The largest code must travel as 4294967295; squeezed into a signed 32-bit integer it would be
  // -1, which fromDictionary refuses.
  KeyCombo largest(0xFFFFFFFF, 0xFFFFFFFF);
  EXPECT_EQ(KeyCombo::fromDictionary(largest.dictionary()), largest);
}

TEST(KeyCombo, DictionaryConstructorNeedsTwoUnsigned32BitIntegers) {
  const Value valid(12);
  // Extra entries are ignored, but both numbers must be present and be integers: text, booleans
  // and even 12.0 are refused. The range ends at 0xFFFFFFFF, so 0x100000000 is the first value too
  // large.
  const std::vector<std::pair<Value::Dictionary, std::optional<KeyCombo>>> cases = {
      {{{"keyCode", valid}, {"modifiers", valid}, {"other", Value("x")}}, KeyCombo(12, 12)},
      {{{"modifiers", valid}}, std::nullopt},
      {{{"keyCode", valid}}, std::nullopt},
      {{{"keyCode", Value("12")}, {"modifiers", valid}}, std::nullopt},
      {{{"keyCode", valid}, {"modifiers", Value(true)}}, std::nullopt},
      {{{"keyCode", Value(12.0)}, {"modifiers", valid}}, std::nullopt},
      {{{"keyCode", Value(-1)}, {"modifiers", valid}}, std::nullopt},
      {{{"keyCode", valid}, {"modifiers", Value(std::int64_t{0x100000000})}}, std::nullopt},
  };
  for (const auto& [dictionary, expected] : cases) {
    EXPECT_EQ(KeyCombo::fromDictionary(dictionary), expected) << Value(dictionary).description();
  }
}

}  // namespace
