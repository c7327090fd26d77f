/*
 * Turns single command words into numbers, switch tags, shortcut rows and indices. The two
 * FromText functions report failure as an empty optional, and the parse functions built on them
 * turn that into a CommandError quoting the typed text.
 */
#include "console/common_arguments.h"

#include <charconv>
#include <cmath>

#include "console/command_error.h"
#include "console/switch_names.h"

namespace {

// The longest wait the virtual clock (microsecond ticks in 64 bits) takes with room to spare.
constexpr double kLongestWait = 1e9;

}  // namespace

std::string quotedText(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::optional<std::int64_t> integerFromText(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so "12x" yields 12 with end at the x;
  // comparing end refuses such leftovers. Empty text and a leading plus fail too.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> finiteNumberFromText(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which would pass the later range checks or upset them.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

double parseSeconds(std::string_view text) {
  auto seconds = finiteNumberFromText(text);
  if (!seconds || *seconds < 0) {
    throw CommandError("wait takes a number of seconds, zero or more, not " + quotedText(text));
  }
  if (*seconds > kLongestWait) throw CommandError("wait takes at most 1000000000 seconds");
  return *seconds;
}

std::int64_t parseSwitch(std::string_view text) {
  const auto tag = integerFromText(text);
  std::string words;
  std::string tags;
  for (const SwitchName& named : switchNames()) {
    // A word or its tag will do: "dnd" and "22" both give 22. The lists gathered meanwhile serve
    // the error below.
    if (named.word == text || (tag && named.tag == *tag)) return named.tag;
    words += std::string(named.word) + ", ";
    tags += (tags.empty() ? "" : ", ") + std::to_string(named.tag);
  }
  throw CommandError("unknown switch " + quotedText(text) + " (" + words + "or " + tags + ")");
}

ShortcutRow parseShortcutRow(std::string_view text) {
  if (text == "toggle") return ShortcutRow::toggle;
  if (text == "mute") return ShortcutRow::mute;
  throw CommandError("the shortcut row is toggle or mute, not " + quotedText(text));
}

std::size_t parseIndex(std::string_view text) {
  auto index = integerFromText(text);
  if (!index || *index < 0)
    throw CommandError("expected an index (0, 1, …), not " + quotedText(text));
  // The sign is checked before the cast, as -1 would become a huge index. Whether the list is that
  // long is left to the caller.
  return static_cast<std::size_t>(*index);
}
