/*
 * Checks which key of a US keyboard types a character and whether Shift is held with it: '_' is
 * the '-' key with Shift, while '-' is the same key alone.
 */
#include "console/us_keyboard.h"

#include <gtest/gtest.h>

#include <utility>

TEST(UsKeyboard, TypesPathCharactersWithShiftWhereTheKeyboardNeedsIt) {
  const std::pair<char, UsKeystroke> cases[] = {
      {'a', {'a', false}}, {'Z', {'z', true}},  {'7', {'7', false}}, {'/', {'/', false}},
      {'.', {'.', false}}, {'-', {'-', false}}, {'_', {'-', true}},  {'~', {'`', true}},
      {' ', {' ', false}}, {':', {';', true}},  {'"', {'\'', true}}, {'?', {'/', true}},
      {'(', {'9', true}},  {')', {'0', true}},  {'|', {'\\', true}}, {'+', {'=', true}},
  };
  for (const auto& [character, stroke] : cases)
    EXPECT_EQ(usKeystrokeFor(character), stroke) << character;
}

TEST(UsKeyboard, HasNoKeyForWhatItCannotType) {
  // Control characters and bytes outside ASCII give nullopt rather than some nearby key.
  for (char character : {'\t', '\n', '\x7f', '\xc3', '\xa9'})
    EXPECT_EQ(usKeystrokeFor(character), std::nullopt) << int(character);
}
