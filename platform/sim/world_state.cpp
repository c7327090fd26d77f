/*
 * Renders the simulated Mac as JSON from a table that pairs each key with a function building that
 * part from the World. worldState runs the whole table into one object and worldStatePart runs a
 * single entry, so a key has the same form in both. Parts are built anew on each call, and nothing
 * is kept in between.
 */
#include "platform/sim/world_state.h"

#include "platform/foundation/defaults_store.h"
#include "platform/foundation/json_value.h"
#include "platform/foundation/software_update_record.h"
#include "platform/sim/application_list.h"
#include "platform/sim/audio_hardware.h"
#include "platform/sim/control_center.h"
#include "platform/sim/displays.h"
#include "platform/sim/event_manager.h"
#include "platform/sim/login_items_list.h"
#include "platform/sim/open_panels.h"
#include "platform/sim/power_management.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/system_notification_center.h"
#include "platform/sim/system_version.h"
#include "platform/sim/window_server.h"
#include "platform/sim/world.h"

namespace sim {

namespace {

struct StatePart {
  std::string_view key;
  // A plain function pointer, so the lambdas in the table cannot capture; what they need has to
  // come from the World.
  nlohmann::json (*build)(World&);
};

// The pointer type demands a return type of exactly nlohmann::json. Lambdas that return a bool, a
// number, a text or a braced list therefore spell it out. Keys must be unique: with a duplicate,
// worldState would keep the last entry and worldStatePart would find the first.
const StatePart kStateParts[] = {
    {"time", [](World& world) -> nlohmann::json { return world.now(); }},
    {"os", [](World& world) -> nlohmann::json { return world.systemVersion().text(); }},
    {"app",
     [](World& world) -> nlohmann::json {
       return {{"running", world.appRunning()}, {"active", appIsActive(world)}};
     }},
    {"statusItem", [](World& world) { return statusItemState(world); }},
    {"popover", [](World& world) { return popoverState(world); }},
    {"menu", [](World& world) { return menuState(world); }},
    {"loginItems", [](World& world) { return world.loginItems().state(); }},
    {"updater", [](World& world) { return world.softwareUpdate().state(); }},
    {"defaults", [](World& world) { return model::jsonFromDictionary(world.defaults().all()); }},
    {"apps", [](World& world) { return world.apps().state(); }},
    {"audio", [](World& world) { return world.audio().state(); }},
    {"dnd",
     [](World& world) -> nlohmann::json {
       return world.systemNotificationCenter().doNotDisturb();
     }},
    {"notifications", [](World& world) { return world.systemNotificationCenter().bannersState(); }},
    {"controlCenter",
     [](World& world) -> nlohmann::json {
       const auto& openMenu = world.controlCenter().openMenu();
       // The key stays present with a null value when no menu is open. Both branches are made Json
       // values so that the conditional has one type.
       return {{"openMenu", openMenu ? nlohmann::json(*openMenu) : nlohmann::json()}};
     }},
    {"hotkeys", [](World& world) { return hotKeysState(world); }},
    {"screens", [](World& world) { return world.displays().screensState(); }},
    {"power", [](World& world) { return world.power().state(world.now()); }},
    {"screenSharing",
     [](World& world) -> nlohmann::json { return world.displays().screenShared(); }},
    // Numbered from 1, as Mission Control names them (Desktop 1, Desktop 2, …).
    {"spaces",
     [](World& world) -> nlohmann::json {
       // The active space is counted from 0 inside, so index 0 is given as 1; the count needs no
       // shift.
       return {{"active", world.displays().windowServer().activeSpace() + 1},
               {"count", world.displays().windowServer().spaceCount()}};
     }},
    {"openPanel", [](World& world) { return openPanelState(world); }},
};

}  // namespace

nlohmann::json worldState(World& world) {
  nlohmann::json state = nlohmann::json::object();
  for (const StatePart& part : kStateParts) state[std::string(part.key)] = part.build(world);
  return state;
}

nlohmann::json worldStatePart(World& world, std::string_view key) {
  for (const StatePart& part : kStateParts) {
    // Only the matching part is built, which spares the work of the others.
    if (part.key == key) return part.build(world);
  }
  return nullptr;
}

}  // namespace sim
