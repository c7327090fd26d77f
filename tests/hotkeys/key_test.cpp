/*
 * Checks the lookups between a Key, the names accepted for it, its display text and its Carbon key
 * code. Several tests walk the whole enum through allKeys, so a new key is covered without being
 * listed, while the tables pin chosen values and refusals. Codes map back to exactly one key, but
 * display text does not, since keypad and right-hand keys share theirs with the main keys.
 */
#include "hotkeys/key.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <vector>

// Failure messages show the key's case number and display text.
static void PrintTo(Key key, std::ostream* out) {
  *out << "Key(" << static_cast<int>(key) << " " << description(key) << ")";
}

namespace {

// Casts each index below keyCount, which relies on the enum being numbered from 0 without gaps.
std::vector<Key> allKeys() {
  std::vector<Key> keys;
  for (std::size_t index = 0; index < keyCount; ++index) keys.push_back(static_cast<Key>(index));
  return keys;
}

TEST(KeyFromName, MatchesNamesIgnoringCaseAndCanonicalForm) {
  const std::vector<std::pair<std::string_view, std::optional<Key>>> cases = {
      {"RETURN", Key::return_},
      {"Return", Key::return_},
      {"return", Key::return_},
      {"rightbracket", Key::rightBracket},
      {"rightBracket", Key::rightBracket},
      {"F5", Key::f5},
      {"FN", Key::function},
      // Unprefixed digits, symbols and glyphs name the main keys, never the keypad or right-hand.
      {"0", Key::zero},
      {".", Key::period},
      {"\u21A9\uFE0E", Key::return_},
      {"\u2318", Key::command},
      {" ", Key::space},
      {"\t", Key::tab},
      {"\r", Key::return_},
      {"\uF8FF", Key::command},
      {"\uFF40", Key::grave},
      // Unicode lowercasing: KELVIN SIGN lowercases to "k".
      {"\u212A", Key::k},
      // Canonical singletons: GREEK VARIA is the grave accent, GREEK QUESTION MARK a semicolon.
      {"\u1FEF", Key::grave},
      {"\u037E", Key::semicolon},
      // Compatibility forms are not canonical equivalents.
      {"\uFF12", std::nullopt},
      // No trimming, no dropping of the text-presentation selector, no truncation at NUL.
      {"a ", std::nullopt},
      {" a", std::nullopt},
      {"\u21A9", std::nullopt},
      {std::string_view("a\0", 2), std::nullopt},
      {"", std::nullopt},
      {"!", std::nullopt},
      {"keypad", std::nullopt},
      {"\xFF", std::nullopt},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(keyFromName(name), key) << name;
}

TEST(KeyFromName, EveryAcceptedNameNamesItsOwnKey) {
  for (Key key : allKeys()) {
    // Without this check a key that has no names would pass unnoticed, as the loop below would
    // have nothing to test.
    EXPECT_FALSE(acceptedNames(key).empty()) << description(key);
    // This also proves that no name is shared: one listed for two keys would come back as the
    // wrong key for one of them.
    for (std::string_view name : acceptedNames(key)) EXPECT_EQ(keyFromName(name), key) << name;
  }
}

TEST(KeyFromName, DisplayTextNamesTheKeyExceptForTwins) {
  // Maps a key to what its display text finds when that is not the key itself. keypadEnter shows
  // the same text as return_, so looking that text up gives return_; the texts of keypadPlus and
  // keypadMultiply are no accepted names at all.
  const std::map<Key, std::optional<Key>> twins = {
      {Key::rightCommand, Key::command},
      {Key::rightOption, Key::option},
      {Key::rightControl, Key::control},
      {Key::rightShift, Key::shift},
      {Key::keypad0, Key::zero},
      {Key::keypad1, Key::one},
      {Key::keypad2, Key::two},
      {Key::keypad3, Key::three},
      {Key::keypad4, Key::four},
      {Key::keypad5, Key::five},
      {Key::keypad6, Key::six},
      {Key::keypad7, Key::seven},
      {Key::keypad8, Key::eight},
      {Key::keypad9, Key::nine},
      {Key::keypadDecimal, Key::period},
      {Key::keypadDivide, Key::slash},
      {Key::keypadEnter, Key::return_},
      {Key::keypadEquals, Key::equal},
      {Key::keypadMinus, Key::minus},
      {Key::keypadPlus, std::nullopt},
      {Key::keypadMultiply, std::nullopt},
  };
  for (Key key : allKeys()) {
    auto twin = twins.find(key);
    // A key missing from the map must be found by its own text, so a new key that reuses another's
    // text fails here until it is listed as a twin.
    std::optional<Key> expected = twin == twins.end() ? key : twin->second;
    EXPECT_EQ(keyFromName(description(key)), expected) << description(key);
  }
}

TEST(KeyDescription, IsTheDisplayTextInUtf8) {
  const std::vector<std::pair<Key, std::string_view>> cases = {
      {Key::a, "A"},
      {Key::return_, "\xE2\x86\xA9\xEF\xB8\x8E"},
      {Key::keypadEnter, "\xE2\x86\xA9\xEF\xB8\x8E"},
      {Key::help, "?\xE2\x83\x9D"},
      {Key::f5, "\uF860F5"},
      {Key::f12, "\uF861F12"},
      {Key::keypadMultiply, "\xF0\x9D\x97\x91"},
      {Key::space, "\xE2\x90\xA3"},
      {Key::function, "fn"},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(description(key), text);
}

TEST(CarbonKeyCode, DeterminesTheKey) {
  std::set<std::uint32_t> codes;
  for (Key key : allKeys()) {
    std::uint32_t code = carbonKeyCode(key);
    EXPECT_LT(code, 127u);
    // insert reports false for a code already in the set, which catches two keys with one code
    // even before the reverse lookup is tried.
    EXPECT_TRUE(codes.insert(code).second) << "two keys share code " << code;
    EXPECT_EQ(keyFromCarbonKeyCode(code), key);
  }
  // The codes are distinct, so their count is the number of keys; adding or removing a key means
  // changing this figure. With 127 possible codes from 0 to 126, 14 are left without a key.
  EXPECT_EQ(codes.size(), 113u);
}

TEST(CarbonKeyCode, FollowsTheVirtualKeyCodes) {
  // 10 and 52 are gaps inside the range, 0x7E is the highest code in use, and 127 and 0xFFFFFFFF
  // lie past the end, where the lookup must still answer with no key.
  const std::vector<std::pair<std::uint32_t, std::optional<Key>>> cases = {
      {0x00, Key::a},
      {0x1D, Key::zero},
      {0x24, Key::return_},
      {0x33, Key::delete_},
      {0x36, Key::rightCommand},
      {0x37, Key::command},
      {0x47, Key::keypadClear},
      {0x52, Key::keypad0},
      {0x60, Key::f5},
      {0x75, Key::forwardDelete},
      {0x7E, Key::upArrow},
      {10, std::nullopt},
      {52, std::nullopt},
      {127, std::nullopt},
      {0xFFFFFFFF, std::nullopt},
  };
  for (const auto& [code, key] : cases) EXPECT_EQ(keyFromCarbonKeyCode(code), key) << code;
}

}  // namespace
