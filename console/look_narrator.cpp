#include "console/look_narrator.h"

#include "console/state_describer.h"

namespace {

// Not told: the clock moves with every command, the settings are read with `defaults read`,
// and the other applications tell their own events through the host's journal.
constexpr const char* kUntoldParts[] = {"time", "defaults", "apps"};

}  // namespace

std::vector<std::string> LookNarrator::changesSince(nlohmann::json now) {
  for (const char* part : kUntoldParts) now.erase(part);
  std::vector<std::string> lines;
  if (!told_.is_null()) lines = describeStateChanges(told_, now);
  told_ = std::move(now);
  return lines;
}
