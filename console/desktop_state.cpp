/*
 * Builds one JSON object that pictures the running app: its status item, popover, windows,
 * defaults and screens. desktopState() asks a helper for each larger section, reading the live
 * objects at that moment, and then merges in the state of the desktop services. Null stands for a
 * thing that is not there, while an empty array or object means a list with nothing in it.
 */
#include "console/desktop_state.h"

#include "console/desktop_views.h"
#include "console/preferences_state.h"
#include "console/switch_names.h"
#include "platform/application.h"
#include "platform/model/user_defaults.h"
#include "platform/desktop/choice_window.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/drawn_window.h"
#include "platform/desktop/file_panel.h"
#include "platform/desktop/host.h"
#include "platform/desktop/services_state.h"
#include "platform/desktop/status_items.h"
#include "platform/desktop/system_version.h"
#include "platform/model/defaults_store.h"
#include "platform/model/json_value.h"
#include "platform/screen.h"

using namespace mac;

namespace {

// A frame on screen in the Mac's global points; null while it is not on screen.
nlohmann::json macFrame(const std::optional<x11::Rect>& frame) {
  // X rects are converted here, so these frames differ from those of DesktopConsole::printState,
  // which gives X coordinates as they are.
  return frame ? model::rectJson(desktop::toMac(*frame)) : nlohmann::json();
}

nlohmann::json statusItemState() {
  auto item = desktop::appStatusItem();
  if (!item || !item->button()) return nullptr;
  auto image = item->button()->image();
  // An item without an image still gets the image key, set to null.
  return {{"image", image ? nlohmann::json(image->name()) : nlohmann::json()},
          {"menuAttached", item->menu() != nullptr},
          {"frame", macFrame(desktop::statusButtonFrame(*item->button()))},
          {"inTray", desktop::statusItemInTray()}};
}

nlohmann::json popoverState() {
  NSPopover* popover = desktop::appPopover();
  // Null means there is no popover at all; one that exists but is closed gives an object with
  // shown false.
  if (!popover) return nullptr;
  return {{"shown", popover->isShown()},
          {"behavior", static_cast<long>(popover->behavior())},
          {"frame", macFrame(desktop::popoverFrame())}};
}

nlohmann::json switchesState() {
  nlohmann::json switches = nlohmann::json::object();
  for (const SwitchName& named : switchNames()) {
    auto button = shownSwitch(named.tag);
    // One named switch that is not found makes the whole section null instead of a partial set.
    if (!button) return nullptr;
    switches[std::to_string(named.tag)] = button->isOn();
  }
  return switches;
}

nlohmann::json menuState() {
  const desktop::ChoiceWindow* shown = desktop::shownChoiceWindow();
  // An alert uses the same kind of window, so the layout decides whether it is listed here or in
  // alertsState().
  if (!shown || shown->layout != desktop::ChoiceLayout::Menu) return nullptr;
  return {{"items", shown->choices}};
}

// The desktop shows one alert at a time, as a window of its own.
nlohmann::json alertsState() {
  nlohmann::json alerts = nlohmann::json::array();
  const desktop::ChoiceWindow* shown = desktop::shownChoiceWindow();
  if (shown && shown->layout == desktop::ChoiceLayout::Alert) {
    alerts.push_back({{"message", shown->message}, {"buttons", shown->choices}, {"sheet", false}});
  }
  return alerts;
}

nlohmann::json defaultsState() {
  nlohmann::json defaults = nlohmann::json::object();
  for (const auto& [key, value] : model::appDefaultsStore().all())
    defaults[key] = model::jsonFromValue(value);
  return defaults;
}

nlohmann::json screensState() {
  // Read once before the loop: each screen gets the same picture state merged into its own keys.
  const nlohmann::json picture =
      desktop::desktopPictureState(desktop::DesktopServices::current().desktopPicture());
  nlohmann::json screens = nlohmann::json::array();
  for (const auto& screen : NSScreen::screens()) {
    nlohmann::json state = {{"frame", model::rectJson(screen->frame())},
                            {"scale", model::numberJson(screen->backingScaleFactor())}};
    state.update(picture);
    screens.push_back(state);
  }
  return screens;
}

nlohmann::json openPanelState() {
  const desktop::FilePanel* shown = desktop::shownFilePanel();
  if (!shown) return nullptr;
  return {{"message", shown->panel->message()},
          {"prompt", shown->panel->prompt()},
          {"path", shown->path},
          {"note", shown->note}};
}

}  // namespace

nlohmann::json desktopState(std::chrono::steady_clock::time_point started) {
  // The steady clock keeps this count right when the system time is changed.
  const std::chrono::duration<double> running = std::chrono::steady_clock::now() - started;
  auto key = NSApplication::sharedApplication()->keyWindow();
  nlohmann::json state = {
      {"time", running.count()},
      {"os", desktop::systemVersionText()},
      {"app", {{"running", true}}},
      {"statusItem", statusItemState()},
      {"popover", popoverState()},
      {"menu", menuState()},
      {"switches", switchesState()},
      {"alerts", alertsState()},
      {"defaults", defaultsState()},
      {"keyWindow", key ? nlohmann::json(key->title()) : nlohmann::json()},
      {"screens", screensState()},
      {"openPanel", openPanelState()},
      {"preferences", preferences_window::preferencesWindowState(preferencesWindow())},
  };
  // Joins the services' keys to the top level, not under a key of their own; a name already used
  // above would be overwritten.
  state.update(desktop::servicesState(desktop::DesktopServices::current(),
                                      desktop::Host::current().connection()));
  return state;
}
