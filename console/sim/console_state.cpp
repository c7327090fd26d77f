/*
 * Builds the console's view of the simulated Mac as JSON. The world's own state comes first, and
 * five keys computed here or by the app-side helpers are then set on top of it. The whole and a
 * single part call the same helpers, so a change to one of those keys has to be made in both
 * functions to keep them in agreement.
 */
#include "console/sim/console_state.h"

#include "console/sim/cover_windows.h"
#include "console/sim/popover_switches.h"
#include "console/sim/preferences_actions.h"
#include "platform/sim/alert.h"
#include "platform/sim/world.h"
#include "platform/sim/world_state.h"

using namespace mac;

namespace {

nlohmann::json alertsState(sim::World& world) {
  // An array from the start, so that no alerts reads as [] and not as null.
  nlohmann::json alerts = nlohmann::json::array();
  for (const sim::ShownAlert& shown : sim::shownAlerts(world)) {
    alerts.push_back({{"message", shown.alert->messageText()},
                      {"buttons", shown.alert->buttons()},
                      {"sheet", shown.sheet}});
  }
  return alerts;
}

}  // namespace

nlohmann::json consoleState(sim::World& world) {
  nlohmann::json state = sim::worldState(world);
  state["switches"] = switchesState(world);
  state["presentation"] = presentationState(world);
  state["alerts"] = alertsState(world);
  state["coverWindows"] = coverWindowsState(world);
  state["preferences"] = preferences_window::preferencesState(world);
  return state;
}

nlohmann::json consoleStatePart(sim::World& world, std::string_view key) {
  if (key == "switches") return switchesState(world);
  if (key == "presentation") return presentationState(world);
  if (key == "alerts") return alertsState(world);
  if (key == "coverWindows") return coverWindowsState(world);
  if (key == "preferences") return preferences_window::preferencesState(world);
  // Asked last, which matches consoleState(), where the five assignments would replace a world key
  // of the same name.
  return sim::worldStatePart(world, key);
}
