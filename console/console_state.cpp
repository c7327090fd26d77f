/*
 * Adds the popover's switches and the alerts to the simulated world's JSON, either for the whole
 * state or for one key.
 */
#include "console/console_state.h"

#include "console/popover_switches.h"
#include "platform/sim/alerts.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

nlohmann::json alertsState(sim::World& world) {
  // Starts as an array so that no alerts give [] and not null.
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
  nlohmann::json state = world.state();
  state["switches"] = switchesState(world);
  state["alerts"] = alertsState(world);
  return state;
}

// Keep in step with consoleState: a key added only there would be looked up in the world instead.
nlohmann::json consoleStatePart(sim::World& world, std::string_view key) {
  if (key == "switches") return switchesState(world);
  if (key == "alerts") return alertsState(world);
  return world.statePart(key);
}
