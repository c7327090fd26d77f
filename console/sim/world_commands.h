#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console_output.h"
#include "console/sim/arguments.h"

namespace sim {
class World;
}

// What the console's commands do to the simulated Mac, one function per command. Each throws a
// CommandError when the world cannot do it now (no alert on screen, the app already running, no
// such screen, app or device).

// launch
void launchAppAgain(sim::World& world);
// sim crash
void crashApp(sim::World& world);
// wait SECONDS
void letTimePass(sim::World& world, double seconds);
// alert ok
void pressAlertOk(sim::World& world);

// click status, rclick status
void clickStatusItem(sim::World& world);
void rightClickStatusItem(sim::World& world);
// menu TITLE, menu close
void chooseMenuItem(sim::World& world, const std::string& title);
void closeMenu(sim::World& world);
// click outside
void clickOutside(sim::World& world);
// click switch S, press switch S, release switch S
void clickSwitch(sim::World& world, std::int64_t tag);
void pressSwitch(sim::World& world, std::int64_t tag);
void releaseSwitch(sim::World& world, std::int64_t tag);

// key COMBO; tells when the press went elsewhere than to the app.
void pressKey(sim::World& world, const sim::KeyStroke& stroke, ConsoleOutput& out);

// pref record toggle|mute, pref clear toggle|mute
void clickRecordShortcut(sim::World& world, ShortcutRow row);
void clickClearShortcut(sim::World& world, ShortcutRow row);
// pref login
void clickLaunchAtLogin(sim::World& world);
// pref mirror-share
void clickStartOnMirrorOrShare(sim::World& world);
// pref wallpaper
void clickChangeWallpaper(sim::World& world);
// pref close
void closePreferences(sim::World& world);
// panel choose PATH, panel cancel
void chooseInFilePanel(sim::World& world, const std::string& path);
void cancelFilePanel(sim::World& world);

// sim os VERSION
void setSystemVersion(sim::World& world, const std::string& version);
// sim screen add WxH[@SCALE], sim screen remove INDEX
void attachScreen(sim::World& world, const ScreenSize& size);
void detachScreen(sim::World& world, std::size_t index);
// sim screen mirror A B, sim screen unmirror
void mirrorScreen(sim::World& world, std::size_t master, std::size_t mirroring);
void unmirrorScreens(sim::World& world);
// sim screencast start|stop
void setScreenCast(sim::World& world, bool running);
// sim space next
void switchToNextSpace(sim::World& world);
// sim wallpaper INDEX PATH
void setDesktopPicture(sim::World& world, std::size_t screen, const std::string& path);
// sim app launch NAME [POLICY], sim app quit NAME, sim app hide NAME, sim app launch-unnamed
void launchOtherApp(sim::World& world, const std::string& name,
                    mac::NSApplicationActivationPolicy policy);
void quitOtherApp(sim::World& world, const std::string& name);
void hideOtherApp(sim::World& world, const std::string& name);
void launchUnnamedApp(sim::World& world);
// sim audio add NAME [KIND], sim audio default NAME, sim audio mute NAME on|off
void addOutputDevice(sim::World& world, const std::string& name,
                     sim::AudioHardware::MuteControl mute);
void setDefaultOutputDevice(sim::World& world, const std::string& name);
void setOutputDeviceMute(sim::World& world, const std::string& name, bool muted);
// sim mic VOLUME
void setMicrophoneVolume(sim::World& world, int volume);
// sim hotkey reserve COMBO
void reserveHotkey(sim::World& world, const sim::KeyStroke& stroke);
