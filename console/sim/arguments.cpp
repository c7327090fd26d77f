/*
 * Turns the words of a console command into typed values. The reading of numbers, keys, versions
 * and mute kinds is left to helpers that give an empty result for bad text, and the functions here
 * turn that into a CommandError. A command that gets a value back can therefore use it without a
 * further check.
 */
#include "console/sim/arguments.h"

#include <charconv>
#include <cmath>

#include "console/command_error.h"
#include "platform/sim/system_version.h"

using namespace mac;

namespace {

// Refuses zero and negative numbers as well as text that is no number; `what` begins the message,
// as in "the width must be a positive number".
double positiveNumber(std::string_view text, std::string_view what) {
  auto number = finiteNumberFromText(text);
  if (!number || *number <= 0) throw CommandError(std::string(what) + " must be a positive number");
  return *number;
}

}  // namespace

sim::KeyStroke parseKeyStroke(std::string_view text) {
  std::string error;
  // The simulated keyboard's parser puts its reason in `error`, and the line below adds the text
  // it was given.
  auto stroke = sim::parseKeyStroke(text, error);
  if (!stroke) throw CommandError(error + " in " + quotedText(text));
  return *stroke;
}

bool parseOnOff(std::string_view text) {
  if (text == "on") return true;
  if (text == "off") return false;
  throw CommandError("expected on or off, not " + quotedText(text));
}

bool parseStartStop(std::string_view text) {
  if (text == "start") return true;
  if (text == "stop") return false;
  throw CommandError("expected start or stop, not " + quotedText(text));
}

ScreenSize parseScreenSize(std::string_view text) {
  ScreenSize size;
  std::string_view points = text;
  // The scale is cut off first, so that the size is split within `points` alone: 1920x1080@2
  // leaves "1920x1080" and scale 2, then width 1920 and height 1080.
  if (const std::size_t at = text.find('@'); at != std::string_view::npos) {
    points = text.substr(0, at);
    size.scale = positiveNumber(text.substr(at + 1), "the scale");
  }
  const std::size_t by = points.find('x');
  if (by == std::string_view::npos) {
    throw CommandError("a display size is WxH or WxH@SCALE, such as 1920x1080@2, not " +
                       quotedText(text));
  }
  size.width = positiveNumber(points.substr(0, by), "the width");
  size.height = positiveNumber(points.substr(by + 1), "the height");
  return size;
}

NSApplicationActivationPolicy parseActivationPolicy(std::string_view text) {
  if (text == "regular") return NSApplicationActivationPolicy::Regular;
  if (text == "accessory") return NSApplicationActivationPolicy::Accessory;
  if (text == "prohibited") return NSApplicationActivationPolicy::Prohibited;
  throw CommandError("the activation policy is regular, accessory or prohibited, not " +
                     quotedText(text));
}

sim::AudioHardware::MuteControl parseAudioMuteControl(std::string_view text) {
  if (auto control = sim::AudioHardware::muteControlNamed(text)) return *control;
  throw CommandError("the device kind is nomute, readonly or failing, not " + quotedText(text));
}

int parseInputVolume(std::string_view text) {
  auto volume = integerFromText(text);
  // Both ends are allowed. The range is checked before the cast below, so the narrowing to int
  // cannot change the number.
  if (!volume || *volume < 0 || *volume > 100) {
    throw CommandError("the input volume is a whole number from 0 to 100, not " + quotedText(text));
  }
  return static_cast<int>(*volume);
}

std::string parseSystemVersion(std::string_view text) {
  // The sim:: is needed: without it the name would mean this function itself. The parsed result
  // only serves as a check, and the text is returned as it was typed.
  if (!sim::parseSystemVersion(text)) {
    throw CommandError("a system version is like 14.2 or 10.13.6, not " + quotedText(text));
  }
  return std::string(text);
}
