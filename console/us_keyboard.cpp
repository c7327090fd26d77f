/*
 * Finds the key and shift state that type a character, by range for letters and by position in two
 * parallel strings for the rest.
 */
#include "console/us_keyboard.h"

#include <string_view>

namespace {

// The keys' characters in the same order without shift and with it.
constexpr std::string_view kUnshifted = "`1234567890-=[]\\;',./";
// Position pairs the two strings, so they must keep equal length and order: '!' is at index 1,
// where kUnshifted has '1'.
constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";

}  // namespace

std::optional<UsKeystroke> usKeystrokeFor(char character) {
  if (character >= 'a' && character <= 'z') return UsKeystroke{character, false};
  if (character >= 'A' && character <= 'Z') return UsKeystroke{char(character - 'A' + 'a'), true};
  if (character == ' ') return UsKeystroke{' ', false};
  if (auto at = kUnshifted.find(character); at != std::string_view::npos)
    return UsKeystroke{character, false};
  if (auto at = kShifted.find(character); at != std::string_view::npos)
    return UsKeystroke{kUnshifted[at], true};
  return std::nullopt;
}
