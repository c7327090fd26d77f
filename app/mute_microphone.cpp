#include "app/mute_microphone.h"

#include <algorithm>
#include <charconv>

#include "common/globals.h"
#include "platform/apple_script.h"
#include "platform/diagnostics.h"
#include "platform/run_loop.h"
#include "presentation/do_not_disturb.h"

using namespace mac;

namespace {

// A whole number from 0 to 100 in digits only: the one kind of level that may go into the
// text of the unmute script.
bool isPlainInputLevel(const std::string& level) {
  if (level.empty() ||
      !std::all_of(level.begin(), level.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  int volume = 0;
  const auto result = std::from_chars(level.data(), level.data() + level.size(), volume);
  return result.ec == std::errc() && volume <= 100;
}

}  // namespace

std::string unmuteMicScript(const std::string& level) {
  return "    set volume input volume " + level + "\n    display notification \"Mic unmuted\"";
}

std::optional<std::string> readInputVolume() {
  const auto script = NSAppleScript::initWithSource(std::string(kReadInputVolumeScript));
  if (!script) return "";
  std::optional<Value> error;
  const auto result = script->executeAndReturnError(&error);
  if (error) writeLine(error->description());
  if (!result) return std::nullopt;
  return result->stringValue();
}

void onMuteMicShortcut() {
  writeLine("Pressed at " + currentDateDescription());
  const std::optional<std::string> level = readInputVolume();
  if (!level) return;
  writeLine("mic value is");
  writeLine(*level);
  if (*level == "0") {
    runAppleScript(unmuteMicScript(savedInputLevel()));
    return;
  }
  // The saved level becomes script text at the next unmute, so anything but a plain level is
  // not kept; the microphone is muted all the same.
  if (isPlainInputLevel(*level)) savedInputLevel() = *level;
  runAppleScript(std::string(kMuteMicScript));
}
