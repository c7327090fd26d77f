/*
 * Carries out console commands on the simulated world and turns whatever it refuses into a
 * CommandError. Some functions check their preconditions first and then act, so a refused command
 * changes nothing; others try the act and read its result. Work on applications, audio, the system
 * version and the hotkeys goes through world.act, with the outcome carried out in a local variable
 * and the error thrown once act has returned, while the displays are called directly. No state is
 * kept here between commands, so each check reads the world as it is at that moment.
 */
#include "console/sim/world_commands.h"

#include "console/command_error.h"
#include "console/refusals.h"
#include "console/sim/popover_switches.h"
#include "console/sim/preferences_actions.h"
#include "platform/sim/alert.h"
#include "platform/sim/application_list.h"
#include "platform/sim/displays.h"
#include "platform/sim/event_manager.h"
#include "platform/sim/mouse.h"
#include "platform/sim/open_panels.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/system_version.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

// What the simulated Mac refused to do becomes the command's error.
void failIfRefused(const std::optional<std::string>& refusal) {
  // The refusal's own text becomes the message unchanged; an empty optional counts as success.
  if (refusal) throw CommandError(*refusal);
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Comes first in the checks that use it, so with the app down a person is told to launch it and
// not that the popover or the status item is missing.
void requireRunningApp(sim::World& world) {
  if (!world.appRunning()) throw CommandError("the app is not running (launch starts it)");
}

// A modal alert takes every click of the app until it is answered.
void requireNoModalAlert(sim::World& world) {
  // One modal alert among several is enough to refuse; alerts that are not modal are passed over.
  for (const sim::ShownAlert& shown : sim::shownAlerts(world)) {
    if (shown.modal) throw CommandError("an alert is on screen (alert ok answers it)");
  }
}

// Left and right clicks share these checks. A modal alert is reported before the status item is
// tried, so the click never reaches the app behind it.
void clickStatusItemWith(sim::World& world, sim::MouseButton button) {
  requireRunningApp(world);
  requireNoModalAlert(world);
  if (!sim::clickStatusItem(world, button)) throw CommandError("the app shows no status item");
}

// A person only reaches a switch that is on screen.
std::shared_ptr<NSView> switchOnScreen(sim::World& world, std::int64_t tag) {
  // The order of the checks decides which error is seen: with the popover closed and a modal alert
  // up, the closed popover is what gets reported.
  requireRunningApp(world);
  if (!sim::popoverShown(world)) throw popoverNotOpen();
  requireNoModalAlert(world);
  std::shared_ptr<NSView> found;
  // The view is looked up inside act and handed out through the captured pointer, which keeps it
  // alive for the caller's click, press or release. A null pointer means no switch has this tag.
  world.act([&] { found = popoverSwitch(world, tag); });
  if (!found) throw CommandError("the popover has no switch " + std::to_string(tag));
  return found;
}

// Three screens give "the screens are 0 to 2". Zero has its own answer because count is unsigned
// and count - 1 would wrap to a huge number.
std::string screenIndexes(sim::World& world) {
  const std::size_t count = world.displays().windowServer().screens().size();
  if (count == 0) return "no screen is attached";
  if (count == 1) return "the one screen is 0";
  return "the screens are 0 to " + std::to_string(count - 1);
}

// Valid indexes run from 0 to the number of screens less one. With two attached, index 2 fails
// with "there is no screen 2 (the screens are 0 to 1)".
void requireScreen(sim::World& world, std::size_t index) {
  if (index >= world.displays().windowServer().screens().size()) {
    throw CommandError("there is no screen " + std::to_string(index) + " (" + screenIndexes(world) +
                       ")");
  }
}

[[noreturn]] void noOtherApp(const std::string& name) {
  throw CommandError("no other application named " + quoted(name) + " is running");
}

// Must never return: setOutputDeviceMute goes on to its "no mute control" error right after
// calling it.
[[noreturn]] void noDevice(const std::string& name) {
  throw CommandError("no output device is named " + quoted(name));
}

}  // namespace

void launchAppAgain(sim::World& world) {
  if (world.appRunning()) throw CommandError("the app is running; launch starts it after it quit");
  world.launchApp();
}

void crashApp(sim::World& world) {
  if (!world.appRunning()) throw CommandError("the app is not running; launch starts it");
  world.crashApp();
}

// Asks for no running app, so time can also pass after the app quit or crashed.
void letTimePass(sim::World& world, double seconds) {
  world.wait(seconds);
}

void pressAlertOk(sim::World& world) {
  if (!sim::pressAlertButton(world)) throw noAlertOnScreen();
}

void clickStatusItem(sim::World& world) {
  clickStatusItemWith(world, sim::MouseButton::Left);
}
void rightClickStatusItem(sim::World& world) {
  clickStatusItemWith(world, sim::MouseButton::Right);
}

void chooseMenuItem(sim::World& world, const std::string& title) {
  // The titles are read before the choice is made: they tell whether a menu is open at all, and
  // they are what noMenuItem gets when the title matches none of them.
  const auto titles = sim::menuOnScreenTitles(world);
  if (!titles) throw noMenuOnScreen();
  if (!sim::chooseMenuItem(world, title)) throw noMenuItem(title, *titles);
}

void closeMenu(sim::World& world) {
  if (!sim::dismissMenu(world)) throw noMenuOnScreen();
}

void clickOutside(sim::World& world) {
  sim::clickOutside(world);
}

void clickSwitch(sim::World& world, std::int64_t tag) {
  // The argument is evaluated first, so a switch that cannot be reached throws before any click is
  // made.
  sim::clickView(world, switchOnScreen(world, tag));
}
void pressSwitch(sim::World& world, std::int64_t tag) {
  sim::pressView(world, switchOnScreen(world, tag));
}
void releaseSwitch(sim::World& world, std::int64_t tag) {
  // A release passes the same checks as the press before it: if the popover closed or a modal
  // alert came up in between, it is refused.
  sim::releaseView(world, switchOnScreen(world, tag));
}

void pressKey(sim::World& world, const sim::KeyStroke& stroke, ConsoleOutput& out) {
  // A press that misses the app is no error; the command succeeds and only says where the press
  // went.
  switch (sim::pressKey(world, stroke)) {
    case sim::KeyPressOutcome::otherApp:
      out.say("another application holds that shortcut and took the press");
      break;
    case sim::KeyPressOutcome::dropped:
      out.say("nothing took the key press (no shortcut holds it and no window is key)");
      break;
    case sim::KeyPressOutcome::hotKey:
    case sim::KeyPressOutcome::keyWindow:
      break;  // what the app does with it shows
  }
}

void clickRecordShortcut(sim::World& world, ShortcutRow row) {
  // The preferences actions do their own checking and answer with a refusal text, so nothing is
  // checked beforehand here or in the functions that follow for the same window.
  failIfRefused(preferences_window::clickRecordShortcut(world, row));
}
void clickClearShortcut(sim::World& world, ShortcutRow row) {
  failIfRefused(preferences_window::clickClearShortcut(world, row));
}
void clickLaunchAtLogin(sim::World& world) {
  failIfRefused(preferences_window::clickLaunchAtLogin(world));
}
void clickStartOnMirrorOrShare(sim::World& world) {
  failIfRefused(preferences_window::clickStartOnMirrorOrShare(world));
}
void clickChangeWallpaper(sim::World& world) {
  failIfRefused(preferences_window::clickChangeWallpaper(world));
}
void closePreferences(sim::World& world) {
  failIfRefused(preferences_window::closePreferencesWindow(world));
}
void chooseInFilePanel(sim::World& world, const std::string& path) {
  failIfRefused(sim::chooseInOpenPanel(world, path));
}
void cancelFilePanel(sim::World& world) {
  if (!sim::cancelOpenPanel(world)) throw noFilePanelOnScreen();
}

void setSystemVersion(sim::World& world, const std::string& version) {
  bool set = false;
  world.act([&] { set = world.systemVersion().set(version); });
  // Thrown out here and not in the lambda, so that act finishes normally before the command fails.
  if (!set) throw CommandError(quoted(version) + " is no system version");
}

void attachScreen(sim::World& world, const ScreenSize& size) {
  world.displays().addScreen(size.width, size.height, size.scale);
}

void detachScreen(sim::World& world, std::size_t index) {
  requireScreen(world, index);
  world.displays().removeScreen(index);
}

void mirrorScreen(sim::World& world, std::size_t master, std::size_t mirroring) {
  // Both indexes are checked before anything changes, so a wrong one is reported with the valid
  // range; a refusal from mirror itself is passed on as it stands.
  requireScreen(world, master);
  requireScreen(world, mirroring);
  failIfRefused(world.displays().mirror(master, mirroring));
}

void unmirrorScreens(sim::World& world) {
  world.displays().unmirror();
}

void setScreenCast(sim::World& world, bool running) {
  world.displays().setScreenShared(running);
}

void switchToNextSpace(sim::World& world) {
  world.displays().nextSpace();
}

void setDesktopPicture(sim::World& world, std::size_t screen, const std::string& path) {
  requireScreen(world, screen);
  if (auto error = world.displays().setDesktopPictureAsUser(screen, path)) {
    const auto& info = error->userInfo();
    const auto reason = info.find("NSLocalizedDescription");
    // The localized description is preferred as the wording meant for people; without that entry,
    // or when it gives no string, the error's general description is used.
    const std::string* text = reason != info.end() ? reason->second.asString() : nullptr;
    throw CommandError(text ? *text : error->description());
  }
}

void launchOtherApp(sim::World& world, const std::string& name,
                    NSApplicationActivationPolicy policy) {
  world.act([&] { world.apps().launch(name, policy); });
}

void quitOtherApp(sim::World& world, const std::string& name) {
  bool quit = false;
  world.act([&] { quit = world.apps().quit(name); });
  if (!quit) noOtherApp(name);
}

void hideOtherApp(sim::World& world, const std::string& name) {
  bool hidden = false;
  world.act([&] { hidden = world.apps().hide(name); });
  if (!hidden) noOtherApp(name);
}

void launchUnnamedApp(sim::World& world) {
  // The name is left out, which is not the same as an empty name. The command takes no policy, so
  // such an app is launched as Regular.
  world.act([&] { world.apps().launch(std::nullopt, NSApplicationActivationPolicy::Regular); });
}

void addOutputDevice(sim::World& world, const std::string& name,
                     sim::AudioHardware::MuteControl mute) {
  bool added = false;
  // Only whether addDevice gave a value matters here; no value is read as the name being taken
  // already. The other audio commands address a device by its name.
  world.act([&] { added = world.audio().addDevice(name, mute).has_value(); });
  if (!added) throw CommandError("an output device named " + quoted(name) + " is already there");
}

void setDefaultOutputDevice(sim::World& world, const std::string& name) {
  bool set = false;
  world.act([&] { set = world.audio().setDefaultOutputDevice(name); });
  if (!set) noDevice(name);
}

void setOutputDeviceMute(sim::World& world, const std::string& name, bool muted) {
  bool set = false;
  world.act([&] { set = world.audio().setDeviceMuted(name, muted); });
  if (set) return;
  // A false result has two causes, told apart by looking the name up: no such device, or a device
  // that is there but cannot be muted.
  if (!world.audio().device(name)) noDevice(name);
  throw CommandError(quoted(name) + " has no mute control");
}

void setMicrophoneVolume(sim::World& world, int volume) {
  world.act([&] { world.audio().setInputVolume(volume); });
}

void reserveHotkey(sim::World& world, const sim::KeyStroke& stroke) {
  world.act([&] { world.eventManager().reserve(stroke); });
}
