#include "console/sim/change_narrator.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <sstream>

#include "console/sim/console_state.h"
#include "console/state_describer.h"
#include "console/state_phrases.h"
#include "platform/sim/world.h"

namespace {

// What a person works: it reacts first, and the world notes none of its changes. A menu closes
// before what its item does (the app quits after its Quit item).
constexpr std::string_view kInterfaceParts[] = {"menu",    "app",       "statusItem",
                                                "popover", "switches",  "presentation",
                                                "alerts",  "openPanel", "preferences"};
// What the world notes when it changes.
constexpr std::string_view kNotedParts[] = {
    "screens", "spaces", "audio", "dnd", "notifications", "loginItems", "power", "screenSharing"};
// The rest of what may change whenever anything ran, told after what the world noted. Cover
// windows are also noted when they move, but their pictures change unnoted.
constexpr std::string_view kOtherParts[] = {"os", "updater", "controlCenter", "hotkeys",
                                            "coverWindows"};
// Not looked at: the clock moves with every wait, the settings are read with `defaults read`,
// and the applications tell their own events.

// The part of the state a noted change of the world is about.
std::string_view stateKeyOf(std::string_view noted) {
  return noted == "windows" ? "coverWindows" : noted;
}

// Seconds as a person reads them: whole ones without decimals.
std::string seconds(double value) {
  std::ostringstream text;
  text.precision(3);
  text << std::fixed << value;
  std::string shown = text.str();
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.back() == '.') shown.pop_back();
  return shown + " s";
}

}  // namespace

ChangeNarrator::ChangeNarrator(sim::World& world) : world_(world), toldUpTo_(world.now()) {
  for (const auto& parts : {std::span<const std::string_view>(kInterfaceParts),
                            std::span<const std::string_view>(kNotedParts),
                            std::span<const std::string_view>(kOtherParts)}) {
    for (std::string_view part : parts) told_[std::string(part)] = consoleStatePart(world, part);
  }
  world_.takeChanges();
}

void ChangeNarrator::lookAgain(std::string_view part, std::string timeLine,
                               std::vector<std::string>& lines) {
  const std::string key(part);
  nlohmann::json now = consoleStatePart(world_, part);
  nlohmann::json& before = told_[key];
  if (now == before) return;
  // Both sides are moved in and the new one taken back, so that neither part is copied.
  nlohmann::json wasState = nlohmann::json::object();
  wasState[key] = std::move(before);
  nlohmann::json isState = nlohmann::json::object();
  nlohmann::json& is = isState[key];
  is = std::move(now);
  const auto said = describeStateChanges(wasState, isState);
  before = std::move(is);
  if (said.empty()) return;
  if (!timeLine.empty()) lines.push_back(std::move(timeLine));
  lines.insert(lines.end(), said.begin(), said.end());
}

std::vector<std::string> ChangeNarrator::changesSinceTold() {
  const sim::ChangeJournal::Changes changes = world_.takeChanges();
  std::vector<std::string> lines;
  if (!changes.anythingRan) {
    toldUpTo_ = world_.now();
    return lines;
  }
  for (std::string_view part : kInterfaceParts) lookAgain(part, "", lines);
  std::vector<std::string_view> looked;
  for (const auto& noted : changes.entries) {
    std::string timeLine;
    if (noted.time > toldUpTo_) {
      timeLine = seconds(noted.time - toldUpTo_) + " later, at " + seconds(noted.time);
      toldUpTo_ = noted.time;
    }
    if (!noted.event.empty()) {
      if (!timeLine.empty()) lines.push_back(std::move(timeLine));
      lines.push_back(otherAppEventWords(noted.event, noted.subject));
      continue;
    }
    const std::string_view key = stateKeyOf(noted.part);
    if (std::find(looked.begin(), looked.end(), key) != looked.end()) continue;
    looked.push_back(key);
    lookAgain(key, std::move(timeLine), lines);
  }
  for (std::string_view part : kOtherParts) {
    if (std::find(looked.begin(), looked.end(), part) == looked.end()) lookAgain(part, "", lines);
  }
  toldUpTo_ = world_.now();
  return lines;
}
