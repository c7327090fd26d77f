/*
 * Carries out console commands on the simulated Mac that the caller passes in. Starting the app,
 * letting time pass and pressing an alert's button act on that world. The other commands end in
 * one shared helper that throws a CommandError, so they leave the world unchanged and never return
 * normally. Nothing is kept here between calls.
 */
#include "console/world_commands.h"

#include "console/command_error.h"
#include "platform/sim/alerts.h"
#include "platform/sim/world.h"

namespace {

// For a command whose part of the simulated Mac is still to come.
[[noreturn]] void notAvailableYet(const std::string& command) {
  // The caller passes the command's words, which open the message: "click status" gives "click
  // status is not available yet".
  throw CommandError(command + " is not available yet");
}

}  // namespace

void launchAppAgain(sim::World& world) {
  // Checked before the launch, so a refused command leaves the running app untouched.
  if (world.appRunning()) throw CommandError("the app is running; launch starts it after it quit");
  world.launchApp();
}

void letTimePass(sim::World& world, double seconds) {
  // The seconds are handed on as given; no range is checked here.
  world.wait(seconds);
}

void pressAlertOk(sim::World& world) {
  // The press itself reports whether it found an alert, so no separate check comes first.
  if (!sim::pressAlertButton(world)) throw CommandError("no alert is on screen");
}

void clickStatusItem(sim::World&) {
  notAvailableYet("click status");
}
void rightClickStatusItem(sim::World&) {
  notAvailableYet("rclick status");
}
void chooseMenuItem(sim::World&, const std::string&) {
  notAvailableYet("menu");
}
void closeMenu(sim::World&) {
  notAvailableYet("menu close");
}
void clickOutside(sim::World&) {
  notAvailableYet("click outside");
}
// The tag is not looked at: a tag of no switch gets the same error as a real one.
void clickSwitch(sim::World&, std::int64_t) {
  notAvailableYet("click switch");
}
void pressSwitch(sim::World&, std::int64_t) {
  notAvailableYet("press switch");
}
void releaseSwitch(sim::World&, std::int64_t) {
  notAvailableYet("release switch");
}

void pressKey(sim::World&, const KeyPress&) {
  notAvailableYet("key");
}

void clickRecordShortcut(sim::World&, ShortcutRow) {
  notAvailableYet("pref record");
}
void clickClearShortcut(sim::World&, ShortcutRow) {
  notAvailableYet("pref clear");
}
void clickLaunchAtLogin(sim::World&) {
  notAvailableYet("pref login");
}
void clickChangeWallpaper(sim::World&) {
  notAvailableYet("pref wallpaper");
}
void closePreferences(sim::World&) {
  notAvailableYet("pref close");
}
void chooseInFilePanel(sim::World&, const std::string&) {
  notAvailableYet("panel choose");
}
void cancelFilePanel(sim::World&) {
  notAvailableYet("panel cancel");
}

void setSystemVersion(sim::World&, const std::string&) {
  notAvailableYet("sim os");
}
void attachScreen(sim::World&, const ScreenSize&) {
  notAvailableYet("sim screen add");
}
// The index is not compared with the screens attached, so the error says nothing about its range.
void detachScreen(sim::World&, std::size_t) {
  notAvailableYet("sim screen remove");
}
void switchToNextSpace(sim::World&) {
  notAvailableYet("sim space next");
}
void setDesktopPicture(sim::World&, std::size_t, const std::string&) {
  notAvailableYet("sim wallpaper");
}
void launchOtherApp(sim::World&, const std::string&, NSApplicationActivationPolicy) {
  notAvailableYet("sim app launch");
}
void quitOtherApp(sim::World&, const std::string&) {
  notAvailableYet("sim app quit");
}
void hideOtherApp(sim::World&, const std::string&) {
  notAvailableYet("sim app hide");
}
void launchUnnamedApp(sim::World&) {
  notAvailableYet("sim app launch-unnamed");
}
void addOutputDevice(sim::World&, const std::string&, AudioMuteControl) {
  notAvailableYet("sim audio add");
}
void setDefaultOutputDevice(sim::World&, const std::string&) {
  notAvailableYet("sim audio default");
}
// Neither the device name nor the mute value is read; true and false end in the same error.
void setOutputDeviceMute(sim::World&, const std::string&, bool) {
  notAvailableYet("sim audio mute");
}
void setMicrophoneVolume(sim::World&, int) {
  notAvailableYet("sim mic");
}
void reserveHotkey(sim::World&, const KeyPress&) {
  notAvailableYet("sim hotkey reserve");
}
