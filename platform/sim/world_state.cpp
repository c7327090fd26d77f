#include "platform/sim/world_state.h"

#include "platform/sim/application_list.h"
#include "platform/sim/audio_hardware.h"
#include "platform/sim/control_center.h"
#include "platform/sim/defaults_store.h"
#include "platform/sim/displays.h"
#include "platform/sim/event_manager.h"
#include "platform/sim/json_value.h"
#include "platform/sim/login_items_list.h"
#include "platform/sim/open_panels.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/software_update_record.h"
#include "platform/sim/system_notification_center.h"
#include "platform/sim/system_version.h"
#include "platform/sim/world.h"

namespace sim {

nlohmann::json worldState(World& world) {
  nlohmann::json state;
  state["time"] = world.now();
  state["os"] = world.systemVersion().text();
  state["app"] = {{"running", world.appRunning()}, {"active", appIsActive(world)}};
  state["statusItem"] = statusItemState(world);
  state["popover"] = popoverState(world);
  state["menu"] = menuState(world);
  state["loginItems"] = world.loginItems().state();
  state["updater"] = world.softwareUpdate().state();
  nlohmann::json defaults = nlohmann::json::object();
  for (const auto& [key, value] : world.defaults().all()) defaults[key] = jsonFromValue(value);
  state["defaults"] = defaults;
  state["apps"] = world.apps().state();
  state["audio"] = world.audio().state();
  state["dnd"] = world.systemNotificationCenter().doNotDisturb();
  state["notifications"] = world.systemNotificationCenter().bannersState();
  const auto& openMenu = world.controlCenter().openMenu();
  state["controlCenter"] = {{"openMenu", openMenu ? nlohmann::json(*openMenu) : nlohmann::json()}};
  state["hotkeys"] = hotKeysState(world);
  state["screens"] = world.displays().screensState();
  state["openPanel"] = openPanelState(world);
  return state;
}

}  // namespace sim
