#include "console/arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/settings_keys.h"
#include "console/command_error.h"

namespace {

// The longest wait the virtual clock (microsecond ticks in 64 bits) takes with room to spare.
constexpr double kLongestWait = 1e9;

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

struct NamedSwitch {
  std::string_view name;
  std::int64_t tag;
};
constexpr NamedSwitch kSwitches[] = {
    {"presentation", kTagPresentationMode},
    {"desktop-icons", kTagHideDesktopIcons},
    {"dnd", kTagDoNotDisturb},
    {"hide-apps", kTagHideActiveApps},
    {"speaker", kTagTurnOffSpeaker},
    {"wallpaper", kTagChangeWallpaper},
};

struct NamedModifier {
  std::string_view name;
  NSEventModifierFlags flag;
};
constexpr NamedModifier kModifiers[] = {
    {"ctrl", NSEventModifierFlagControl},  {"control", NSEventModifierFlagControl},
    {"opt", NSEventModifierFlagOption},    {"option", NSEventModifierFlagOption},
    {"alt", NSEventModifierFlagOption},    {"shift", NSEventModifierFlagShift},
    {"cmd", NSEventModifierFlagCommand},   {"command", NSEventModifierFlagCommand},
    {"caps", NSEventModifierFlagCapsLock},
};

NSEventModifierFlags parseModifier(std::string_view text) {
  const std::string lower = lowercase(text);
  for (const auto& [name, flag] : kModifiers) {
    if (name == lower) return flag;
  }
  throw CommandError("unknown modifier " + quoted(text) + " (ctrl, opt, shift, cmd, caps)");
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
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> finiteNumberFromText(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
  if (*seconds > kLongestWait) throw CommandError("wait takes at most 1000000000 seconds");
  return *seconds;
}

std::int64_t parseSwitch(std::string_view text) {
  const auto tag = integerFromText(text);
  for (const auto& named : kSwitches) {
    if (named.name == text || (tag && named.tag == *tag)) return named.tag;
  }
  throw CommandError("unknown switch " + quoted(text) +
                     " (presentation, desktop-icons, dnd, hide-apps, speaker, wallpaper, or 99, "
                     "11, 22, 33, 44, 55)");
}

KeyPress parseKeyPress(std::string_view text) {
  const std::size_t lastPlus = text.rfind('+');
  const std::string_view keyName =
      lastPlus == std::string_view::npos ? text : text.substr(lastPlus + 1);
  if (keyName.empty()) throw CommandError("a key combination ends with a key: " + quoted(text));
  auto key = keyFromName(keyName);
  if (!key) throw CommandError("unknown key " + quoted(keyName));
  KeyPress press{*key};
  if (lastPlus == std::string_view::npos) return press;
  std::string_view modifiers = text.substr(0, lastPlus);
  for (;;) {
    const std::size_t plus = modifiers.find('+');
    press.modifiers |= parseModifier(modifiers.substr(0, plus));
    if (plus == std::string_view::npos) return press;
    modifiers.remove_prefix(plus + 1);
  }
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

AudioMuteControl parseAudioMuteControl(std::string_view text) {
  if (text == "nomute") return AudioMuteControl::none;
  if (text == "readonly") return AudioMuteControl::readOnly;
  if (text == "failing") return AudioMuteControl::failing;
  throw CommandError("the device kind is nomute, readonly or failing, not " + quoted(text));
}

int parseInputVolume(std::string_view text) {
  auto volume = integerFromText(text);
  if (!volume || *volume < 0 || *volume > 100) {
    throw CommandError("the input volume is a whole number from 0 to 100, not " + quoted(text));
  }
  return static_cast<int>(*volume);
}

std::string parseSystemVersion(std::string_view text) {
  std::string_view rest = text;
  int parts = 0;
  for (;;) {
    const std::size_t dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    const bool digits = !part.empty() && std::all_of(part.begin(), part.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || ++parts > 3) {
      throw CommandError("a system version is like 14.2 or 10.13.6, not " + quoted(text));
    }
    if (dot == std::string_view::npos) return std::string(text);
    rest.remove_prefix(dot + 1);
  }
}
