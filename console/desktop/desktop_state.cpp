/*
 * Builds one JSON snapshot of the app and the desktop around it, read afresh on each call.
 * desktopState calls one helper for most keys, and a helper whose subject is absent mostly answers
 * null, so the key stays in the snapshot. The monitor list is fetched and converted once, then
 * handed to both the screens and the cover windows, so a cover's screen number is an index into
 * the same list. The helpers take no locks and read process-wide objects such as the current host
 * and services.
 */
#include "console/desktop/desktop_state.h"

#include <algorithm>

#include "console/cover_window_parts.h"
#include "console/desktop/desktop_views.h"
#include "console/preferences_state.h"
#include "console/presentation_state.h"
#include "console/switch_names.h"
#include "platform/application.h"
#include "platform/desktop/x11/app_windows.h"
#include "platform/desktop/x11/application_state.h"
#include "platform/desktop/x11/choice_window.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/services_state.h"
#include "platform/desktop/software_update_record.h"
#include "platform/desktop/system_version.h"
#include "platform/desktop/x11/app_windows.h"
#include "platform/desktop/x11/apps_state.h"
#include "platform/desktop/x11/choice_window.h"
#include "platform/desktop/x11/desktop_watch.h"
#include "platform/desktop/x11/display_scale.h"
#include "platform/desktop/display_sleep.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/file_panel.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/monitors.h"
#include "platform/desktop/x11/registered_hot_keys.h"
#include "platform/desktop/x11/status_items.h"
#include "platform/desktop/x11/wallpaper_places.h"
#include "platform/desktop/x11/window_properties.h"
#include "platform/foundation/defaults_store.h"
#include "platform/foundation/json_value.h"
#include "platform/model/host_contract.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

// A frame on screen in the Mac's global points; null while it is not on screen.
nlohmann::json macFrame(const std::optional<x11::Rect>& frame) {
  // A default-constructed json is null, which is how a missing frame is written.
  return frame ? model::rectJson(desktop::toMac(*frame)) : nlohmann::json();
}

nlohmann::json statusItemState() {
  auto item = desktop::appStatusItem();
  // Without an item or its button the whole entry is null; a button that has no image still gives
  // an entry, with only "image" null.
  if (!item || !item->button()) return nullptr;
  auto image = item->button()->image();
  return {{"image", image ? nlohmann::json(image->name()) : nlohmann::json()},
          {"menuAttached", item->menu() != nullptr},
          {"frame", macFrame(desktop::statusButtonFrame(*item->button()))},
          {"inTray", desktop::statusItemInTray()}};
}

nlohmann::json popoverState() {
  NSPopover* popover = desktop::appPopover();
  if (!popover) return nullptr;
  // The behaviour is an enum, written as its number. "shown" and "frame" come from separate calls,
  // so a popover that exists but is closed still gives an object.
  return {{"shown", popover->isShown()},
          {"behavior", static_cast<long>(popover->behavior())},
          {"frame", macFrame(desktop::popoverFrame())}};
}

// Gives all the switches or none. shownSwitch finds nothing while the popover is closed, so the
// first lookup then makes the whole value null, and a single switch missing from an open popover
// discards those already gathered.
nlohmann::json switchesState() {
  nlohmann::json switches = nlohmann::json::object();
  for (const SwitchName& named : switchNames()) {
    auto button = shownSwitch(named.tag);
    if (!button) return nullptr;
    // JSON object keys are strings, so a switch with tag 3 is found under "3".
    switches[std::to_string(named.tag)] = button->isOn();
  }
  return switches;
}

nlohmann::json presentationState() {
  NSPopover* popover = desktop::appPopover();
  // The cast gives null when the popover's controller is of another class, the same as when there
  // is no popover, so presentationStateOf must accept a null pointer. The local shared pointer
  // keeps the controller alive during that call.
  auto controller =
      popover ? std::dynamic_pointer_cast<ViewController>(popover->contentViewController())
              : nullptr;
  return presentationStateOf(controller.get());
}

nlohmann::json menuState() {
  const desktop::ChoiceWindow* shown = desktop::shownChoiceWindow();
  // Menus and alerts come from the same shown choice window and are told apart by its layout, so
  // at most one of "menu" and "alerts" has something to tell in a snapshot.
  if (!shown || shown->layout != desktop::ChoiceLayout::Menu) return nullptr;
  // The highlight is an optional index into the choices, used unchecked, so it must stay within
  // the list; with nothing highlighted the value is null.
  return {{"items", shown->choices},
          {"highlighted", shown->highlighted ? nlohmann::json(shown->choices[*shown->highlighted])
                                             : nlohmann::json()}};
}

// The desktop shows one alert at a time, as a window of its own (a sheet hangs from its window).
nlohmann::json alertsState() {
  // With no alert this stays an empty array, not null, so a reader can loop over it without a
  // test.
  nlohmann::json alerts = nlohmann::json::array();
  const desktop::ChoiceWindow* shown = desktop::shownChoiceWindow();
  if (shown && shown->layout == desktop::ChoiceLayout::Alert) {
    alerts.push_back(
        {{"message", shown->message}, {"buttons", shown->choices}, {"sheet", shown->sheet}});
  }
  return alerts;
}

// A monitor is named by its output ("HDMI-1"): its place in the list changes when another one
// goes.
nlohmann::json screensState(const std::vector<x11::Monitor>& monitors,
                            const std::vector<desktop::services::WallpaperPlace>& places) {
  const desktop::DesktopPicture& picture = desktop::DesktopServices::current().desktopPicture();
  nlohmann::json screens = nlohmann::json::array();
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const x11::Monitor& monitor = monitors[i];
    nlohmann::json state = {{"id", monitor.name},
                            {"frame", macFrame(monitor.frame)},
                            {"scale", x11::Host::current().connection().scale}};
    // Wallpaper places are matched to monitors by position, so both lists must be in the same
    // order. A monitor beyond the end of the places keeps its name, frame and scale but gets no
    // picture keys.
    if (i < places.size()) state.update(desktop::desktopPictureState(picture, places[i]));
    screens.push_back(state);
  }
  return screens;
}

// The monitor that shows most of FRAME (X coordinates).
std::optional<std::size_t> monitorIndexOf(const x11::Rect& frame,
                                          const std::vector<x11::Monitor>& monitors) {
  // Stays empty when the frame overlaps no monitor. For a frame at x 1800, 400 wide, over monitors
  // spanning 0 to 1920 and 1920 to 3840, the shared widths are 120 and 280, so at equal heights
  // index 1 wins.
  std::optional<std::size_t> best;
  double bestArea = 0;
  for (std::size_t index = 0; index < monitors.size(); ++index) {
    const x11::Rect& monitor = monitors[index].frame;
    const double width =
        std::min(frame.x + frame.width, monitor.x + monitor.width) - std::max(frame.x, monitor.x);
    const double height =
        std::min(frame.y + frame.height, monitor.y + monitor.height) - std::max(frame.y, monitor.y);
    // Both sides must be positive before multiplying: a monitor missed in both directions has two
    // negative lengths, whose product would look like a real area. The strict comparison leaves a
    // tie with the earlier monitor.
    if (width > 0 && height > 0 && width * height > bestArea) {
      bestArea = width * height;
      best = index;
    }
  }
  return best;
}

// The app's cover windows, where they are and what they show. Their pictures are the app's
// images, not files.
nlohmann::json coverWindowsState(const std::vector<x11::Monitor>& monitors) {
  nlohmann::json covers = nlohmann::json::array();
  for (NSWindow* window : desktop::appWindows()) {
    if (!isCoverWindow(*window)) continue;
    // A window with no frame on screen falls back to its own frame, converted to X coordinates so
    // that it can be compared with the monitors.
    const x11::Rect frame =
        desktop::windowFrameOnScreen(*window).value_or(desktop::toX(window->frame()));
    const auto screen = monitorIndexOf(frame, monitors);
    covers.push_back({
        {"window", window->windowNumber()},
        {"screen", screen ? nlohmann::json(*screen) : nlohmann::json()},
        {"display", screen ? nlohmann::json(monitors[*screen].name) : nlohmann::json()},
        {"frame", macFrame(frame)},
        {"level", window->level()},
        {"picture", coverPictureSize(*window)},
        {"pictureFile", nullptr},
        {"onScreen", window->isVisible()},
    });
  }
  return covers;
}

// The window manager's workspaces, numbered from 1 as the Mac's spaces are; null without a
// window manager that tells them.
nlohmann::json spacesState(x11::Connection& connection) {
  const auto current = x11::currentWorkspace(connection);
  const auto count = x11::cardinalProperty(connection, connection.root, "_NET_NUMBER_OF_DESKTOPS");
  if (!current || count.empty()) return nullptr;
  // The window manager counts workspaces from 0, so its workspace 0 is told as 1; the count needs
  // no such shift.
  return {{"active", *current + 1}, {"count", count[0]}};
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
  // The steady clock keeps this from jumping when the system time is set; the value is in seconds
  // with a fraction.
  const std::chrono::duration<double> running = std::chrono::steady_clock::now() - started;
  auto key = NSApplication::sharedApplication()->keyWindow();
  x11::Connection& connection = x11::Host::current().connection();
  // In points, as the app's windows are.
  std::vector<x11::Monitor> monitors = x11::monitors(connection);
  // This must come before the monitors are used below: monitorIndexOf compares them with window
  // frames, and the overlap means nothing if the units differ.
  for (x11::Monitor& monitor : monitors) monitor.frame = x11::inPoints(connection, monitor.frame);
  // In these braces a list of name and value pairs becomes an object. "app" has a second pair of
  // braces because a lone pair would become a two-element array.
  nlohmann::json state = {
      {"time", running.count()},
      {"os", desktop::systemVersionText()},
      {"app", {{"running", !desktop::applicationTerminating()}}},
      {"statusItem", statusItemState()},
      {"popover", popoverState()},
      {"menu", menuState()},
      {"switches", switchesState()},
      {"presentation", presentationState()},
      {"power", desktop::displaySleepState()},
      {"alerts", alertsState()},
      {"defaults", model::jsonFromDictionary(model::hostContract().appDefaultsStore().all())},
      {"keyWindow", key ? nlohmann::json(key->title()) : nlohmann::json()},
      {"screens", screensState(monitors, desktop::wallpaperPlaces(connection))},
      {"spaces", spacesState(connection)},
      {"coverWindows", coverWindowsState(monitors)},
      {"hotkeys", desktop::registeredHotKeysState()},
      {"updater", desktop::softwareUpdateRecord().state()},
      // The desktop's menu of system controls belongs to the desktop's own panel, not to a
      // menu the app could open.
      {"controlCenter", nullptr},
      {"openPanel", openPanelState()},
      {"preferences", preferences_window::preferencesWindowState(preferencesWindow())},
  };
  // update replaces keys that are already present, so a service state with the same key as an
  // entry above wins over it; "apps" is set after it and has the last word.
  state.update(desktop::servicesState(desktop::DesktopServices::current()));
  state["apps"] = desktop::appsState(connection);
  return state;
}
