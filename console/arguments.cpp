/*
 * Turns the words typed after a console command into typed values, keeping no state between calls.
 * The two number readers report failure as an empty optional, which lets their callers choose the
 * wording. The parse functions build on those readers, on fixed words or on the simulator's own
 * parsers, then check the range and throw a CommandError, which the console prints as the reason.
 */
#include "console/arguments.h"

#include <charconv>
#include <cmath>

#include "console/command_error.h"
#include "console/switch_names.h"
#include "platform/sim/system_version.h"

using namespace mac;

namespace {

// The longest wait the virtual clock (microsecond ticks in 64 bits) takes with room to spare.
constexpr double kLongestWait = 1e9;

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

double positiveNumber(std::string_view text, std::string_view what) {
  auto number = finiteNumberFromText(text);
  if (!number || *number <= 0) throw CommandError(std::string(what) + " must be a positive number");
  return *number;
}

}  // namespace

std::optional<std::int64_t> integerFromText(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The conversion stops at the first character that does not fit, so comparing the end rejects
  // "12x"; empty text and values beyond 64 bits come back as an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> finiteNumberFromText(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "inf" and "nan" convert without an error, so finiteness needs its own test.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

double parseSeconds(std::string_view text) {
  auto seconds = finiteNumberFromText(text);
  if (!seconds || *seconds < 0) {
    throw CommandError("wait takes a number of seconds, zero or more, not " + quoted(text));
  }
  // 1e9 seconds are 1e15 microsecond ticks, far below the 64-bit limit of about 9.2e18.
  if (*seconds > kLongestWait) throw CommandError("wait takes at most 1000000000 seconds");
  return *seconds;
}

std::int64_t parseSwitch(std::string_view text) {
  const auto tag = integerFromText(text);
  std::string words;
  std::string tags;
  for (const SwitchName& named : switchNames()) {
    // The tag is compared only when the whole text was a number, so "dnd" and "22" both lead to
    // 22. The two lists gathered on the way serve only the error message.
    if (named.word == text || (tag && named.tag == *tag)) return named.tag;
    words += std::string(named.word) + ", ";
    tags += (tags.empty() ? "" : ", ") + std::to_string(named.tag);
  }
  throw CommandError("unknown switch " + quoted(text) + " (" + words + "or " + tags + ")");
}

sim::KeyStroke parseKeyStroke(std::string_view text) {
  std::string error;
  auto stroke = sim::parseKeyStroke(text, error);
  if (!stroke) throw CommandError(error + " in " + quoted(text));
  return *stroke;
}

ShortcutRow parseShortcutRow(std::string_view text) {
  if (text == "toggle") return ShortcutRow::toggle;
  if (text == "mute") return ShortcutRow::mute;
  throw CommandError("the shortcut row is toggle or mute, not " + quoted(text));
}

bool parseOnOff(std::string_view text) {
  if (text == "on") return true;
  if (text == "off") return false;
  throw CommandError("expected on or off, not " + quoted(text));
}

ScreenSize parseScreenSize(std::string_view text) {
  ScreenSize size;
  std::string_view points = text;
  // For "1920x1080@2" the scale 2 is cut off first, then "1920x1080" splits at its first x into
  // 1920 and 1080. Without an @ the scale keeps its default of 1.
  if (const std::size_t at = text.find('@'); at != std::string_view::npos) {
    points = text.substr(0, at);
    size.scale = positiveNumber(text.substr(at + 1), "the scale");
  }
  const std::size_t by = points.find('x');
  if (by == std::string_view::npos) {
    throw CommandError("a display size is WxH or WxH@SCALE, such as 1920x1080@2, not " +
                       quoted(text));
  }
  size.width = positiveNumber(points.substr(0, by), "the width");
  size.height = positiveNumber(points.substr(by + 1), "the height");
  return size;
}

std::size_t parseIndex(std::string_view text) {
  auto index = integerFromText(text);
  // The sign is checked before the cast, which would turn -1 into a huge position.
  if (!index || *index < 0) throw CommandError("expected an index (0, 1, …), not " + quoted(text));
  return static_cast<std::size_t>(*index);
}

NSApplicationActivationPolicy parseActivationPolicy(std::string_view text) {
  if (text == "regular") return NSApplicationActivationPolicy::Regular;
  if (text == "accessory") return NSApplicationActivationPolicy::Accessory;
  if (text == "prohibited") return NSApplicationActivationPolicy::Prohibited;
  throw CommandError("the activation policy is regular, accessory or prohibited, not " +
                     quoted(text));
}

sim::AudioHardware::MuteControl parseAudioMuteControl(std::string_view text) {
  if (auto control = sim::AudioHardware::muteControlNamed(text)) return *control;
  throw CommandError("the device kind is nomute, readonly or failing, not " + quoted(text));
}

int parseInputVolume(std::string_view text) {
  auto volume = integerFromText(text);
  // The range is checked on the 64-bit value, so the narrowing to int below cannot lose anything.
  if (!volume || *volume < 0 || *volume > 100) {
    throw CommandError("the input volume is a whole number from 0 to 100, not " + quoted(text));
  }
  return static_cast<int>(*volume);
}

std::string parseSystemVersion(std::string_view text) {
  // The parser serves only as a check here: the text is handed on as typed.
  if (!sim::parseSystemVersion(text)) {
    throw CommandError("a system version is like 14.2 or 10.13.6, not " + quoted(text));
  }
  return std::string(text);
}
