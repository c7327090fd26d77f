#include <gtest/gtest.h>

#include <string>

#include "hotkeys/short_text_table.h"

namespace {

// Texts of every length the table holds, each found again whatever the case of its ASCII
// letters, and only with its own bytes and length.
TEST(ShortTextTable, FindsEveryLengthWithAsciiLettersInAnyCase) {
  ShortTextTable table;
  const std::string letters = "abcdefghijklmnop";
  for (std::size_t length = 0; length <= ShortTextTable::longestText; ++length) {
    ASSERT_TRUE(table.insert(letters.substr(0, length), static_cast<Key>(length)));
  }
  EXPECT_FALSE(table.insert(letters + "q", Key::q));

  const std::string upper = "ABCDEFGHIJKLMNOP";
  for (std::size_t length = 0; length <= ShortTextTable::longestText; ++length) {
    SCOPED_TRACE(length);
    EXPECT_EQ(table.findAsciiLowercased(upper.substr(0, length)), static_cast<Key>(length));
    std::string changed = letters.substr(0, length) + "x";
    EXPECT_EQ(table.findAsciiLowercased(changed), std::nullopt);
    if (length > 0) {
      changed = letters.substr(0, length);
      changed[length / 2] = '@';  // one below 'A': not a letter
      EXPECT_EQ(table.findAsciiLowercased(changed), std::nullopt);
    }
  }
  EXPECT_EQ(table.findAsciiLowercased(upper + "Q"), std::nullopt);
}

// Only ASCII letters fold: the bytes of other characters are compared as they are.
TEST(ShortTextTable, LeavesEveryOtherByteAsItIs) {
  ShortTextTable table;
  ASSERT_TRUE(table.insert("\xC3\xA9t\xC3\xA9", Key::e));  // "été"
  ASSERT_TRUE(table.insert("[", Key::leftBracket));
  EXPECT_EQ(table.findAsciiLowercased("\xC3\xA9T\xC3\xA9"), Key::e);
  EXPECT_EQ(table.findAsciiLowercased("\xC3\x89T\xC3\x89"), std::nullopt);  // "ÉTÉ"
  EXPECT_EQ(table.findAsciiLowercased("{"), std::nullopt);
  EXPECT_EQ(table.findAsciiLowercased("["), Key::leftBracket);
}

// A full table refuses more texts and still finds every one it holds.
TEST(ShortTextTable, HoldsUpToItsCapacity) {
  ShortTextTable table;
  const auto textNumbered = [](std::size_t number) { return "name" + std::to_string(number); };
  const auto keyNumbered = [](std::size_t number) { return static_cast<Key>(number % keyCount); };
  for (std::size_t number = 0; number < ShortTextTable::capacity; ++number) {
    ASSERT_TRUE(table.insert(textNumbered(number), keyNumbered(number)));
  }
  EXPECT_FALSE(table.insert("one more", Key::a));
  for (std::size_t number = 0; number < ShortTextTable::capacity; ++number) {
    EXPECT_EQ(table.findAsciiLowercased(textNumbered(number)), keyNumbered(number)) << number;
  }
  EXPECT_EQ(table.findAsciiLowercased("one more"), std::nullopt);
}

}  // namespace
