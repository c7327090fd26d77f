#include "console/console_commands.h"

#include "console/sim/arguments.h"
#include "console/command_error.h"
#include "console/command_help.h"
#include "console/sim/console_state.h"
#include "console/defaults_commands.h"
#include "console/sim/screenshot_command.h"
#include "console/state_path.h"
#include "console/words.h"
#include "console/sim/world_commands.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

using Context = CommandContext;

DefaultsDomain appDomain(sim::World& world) {
  return {world.defaults(), world.bundlePath()};
}

void showHelp(Context& context, const Words& arguments) {
  for (const std::string& line : helpFor(context.commands, arguments)) context.out.say(line);
}

void showState(Context& context, const Words& arguments) {
  printState(context.out, consoleState(context.world), arguments, context.pretty);
}

void addMouseAndWindowCommands(CommandTable& table) {
  const std::string switches =
      "S is presentation, desktop-icons, dnd, hide-apps, speaker, wallpaper, awake or its tag "
      "(99, 11, 22, 33, 44, 55, 66)";
  table.add({"click status", "left click on the status item", exactly(0),
             [](Context& context, const Words&) { clickStatusItem(context.world); }});
  table.add({"rclick status", "right click on the status item", exactly(0),
             [](Context& context, const Words&) { rightClickStatusItem(context.world); }});
  table.add({"menu TITLE", "choose the item TITLE of the menu on screen, e.g. menu Preferences",
             atLeast(1), [](Context& context, const Words& args) {
               chooseMenuItem(context.world, joinWords(args));
             }});
  table.add({"menu close", "dismiss the menu on screen without choosing", exactly(0),
             [](Context& context, const Words&) { closeMenu(context.world); }});
  table.add({"click outside", "click somewhere else on the screen", exactly(0),
             [](Context& context, const Words&) { clickOutside(context.world); }});
  table.add({"click switch S", "mouse down and up on a popover switch; " + switches, exactly(1),
             [](Context& context, const Words& args) {
               clickSwitch(context.world, parseSwitch(args[0]));
             }});
  table.add({"press switch S", "mouse down on a popover switch", exactly(1),
             [](Context& context, const Words& args) {
               pressSwitch(context.world, parseSwitch(args[0]));
             }});
  table.add({"release switch S", "mouse up on a popover switch", exactly(1),
             [](Context& context, const Words& args) {
               releaseSwitch(context.world, parseSwitch(args[0]));
             }});
  table.add({"alert ok", "press OK on the alert on screen (modal or sheet)", exactly(0),
             [](Context& context, const Words&) { pressAlertOk(context.world); }});
}

void addKeyboardCommands(CommandTable& table) {
  table.add({"key COMBO",
             "press and release a key with modifiers held, e.g. key ctrl+cmd+p; modifiers ctrl, "
             "opt, shift, cmd, caps",
             exactly(1), [](Context& context, const Words& args) {
               pressKey(context.world, parseKeyStroke(args[0]), context.out);
             }});
}

void addPreferencesCommands(CommandTable& table) {
  table.add({"pref record toggle|mute", "the Record button of a shortcut row", exactly(1),
             [](Context& context, const Words& args) {
               ::clickRecordShortcut(context.world, parseShortcutRow(args[0]));
             }});
  table.add({"pref clear toggle|mute", "the Clear button of a shortcut row", exactly(1),
             [](Context& context, const Words& args) {
               ::clickClearShortcut(context.world, parseShortcutRow(args[0]));
             }});
  table.add({"pref login", "click the launch-at-login checkbox", exactly(0),
             [](Context& context, const Words&) { ::clickLaunchAtLogin(context.world); }});
  table.add({"pref mirror-share",
             "click the checkbox that starts presentation mode when the screen is mirrored or "
             "shared",
             exactly(0),
             [](Context& context, const Words&) { ::clickStartOnMirrorOrShare(context.world); }});
  table.add({"pref wallpaper", "click the change-wallpaper button (opens the file panel)",
             exactly(0),
             [](Context& context, const Words&) { ::clickChangeWallpaper(context.world); }});
  table.add({"pref close", "close the preferences window", exactly(0),
             [](Context& context, const Words&) { ::closePreferences(context.world); }});
  table.add(
      {"panel choose PATH", "choose PATH in the file panel on screen", exactly(1),
       [](Context& context, const Words& args) { ::chooseInFilePanel(context.world, args[0]); }});
  table.add({"panel cancel", "cancel the file panel on screen", exactly(0),
             [](Context& context, const Words&) { ::cancelFilePanel(context.world); }});
}

void addTimeAppAndSettingsCommands(CommandTable& table) {
  table.add({"wait SECONDS", "let that much simulated time pass (decimals allowed)", exactly(1),
             [](Context& context, const Words& args) {
               letTimePass(context.world, parseSeconds(args[0]));
             }});
  table.add({"launch", "start the app again after it quit", exactly(0),
             [](Context& context, const Words&) { launchAppAgain(context.world); }});
  table.add({"defaults read [KEY]", "the app's user defaults, or one of them", between(0, 1),
             [](Context& context, const Words& args) {
               readDefaults(appDomain(context.world), context.out,
                            args.empty() ? std::nullopt : std::optional(args[0]));
             }});
  table.add({"defaults write KEY -TYPE VALUE",
             "set a default: -bool true|false, -string TEXT, -int N, -float X, -array N N …",
             atLeast(2), [](Context& context, const Words& args) {
               const Words typeAndValues(args.begin() + 1, args.end());
               writeDefault(appDomain(context.world), context.out, args[0],
                            defaultsValueFromWords(typeAndValues));
             }});
  table.add({"defaults delete KEY", "remove a default", exactly(1),
             [](Context& context, const Words& args) {
               deleteDefault(appDomain(context.world), context.out, args[0]);
             }});
  table.add({"state [--pretty] [PATH]",
             "the simulated Mac as one line of JSON, or the part at PATH (keys and list indices "
             "joined by dots, e.g. audio.devices.0); --pretty indents it over several lines",
             between(0, 2), showState});
  table.add({"screenshot FILE [SCREEN]",
             "a PNG of what screen SCREEN (default 0) shows, at its size in pixels", between(1, 2),
             [](Context& context, const Words& args) {
               takeScreenshot(context.world, context.out, args[0],
                              args.size() > 1 ? parseIndex(args[1]) : 0,
                              context.settledScreenshots);
             }});
  table.add({"help [COMMAND]",
             "this list, or the commands that begin with COMMAND (e.g. help sim screen)",
             atLeast(0), showHelp});
  table.add({"exit", "end the console", exactly(0),
             [](Context& context, const Words&) { context.exitRequested = true; }});
}

void addWorldCommands(CommandTable& table) {
  table.add({"sim os VERSION", "the running system's version, e.g. sim os 11.7", exactly(1),
             [](Context& context, const Words& args) {
               setSystemVersion(context.world, parseSystemVersion(args[0]));
             }});
  table.add({"sim screen add WxH[@SCALE]", "attach a display (sizes in points)", exactly(1),
             [](Context& context, const Words& args) {
               attachScreen(context.world, parseScreenSize(args[0]));
             }});
  table.add({"sim screen remove INDEX", "detach a display", exactly(1),
             [](Context& context, const Words& args) {
               detachScreen(context.world, parseIndex(args[0]));
             }});
  table.add({"sim screen mirror A B", "display B starts mirroring display A (screen indexes)",
             exactly(2), [](Context& context, const Words& args) {
               mirrorScreen(context.world, parseIndex(args[0]), parseIndex(args[1]));
             }});
  table.add({"sim screen unmirror", "every display shows its own desktop again", exactly(0),
             [](Context& context, const Words&) { unmirrorScreens(context.world); }});
  table.add({"sim screencast start|stop", "another app starts or stops sharing the screen",
             exactly(1), [](Context& context, const Words& args) {
               setScreenCast(context.world, parseStartStop(args[0]));
             }});
  table.add({"sim crash", "the app's process ends at once, as with kill -9; launch starts it again",
             exactly(0), [](Context& context, const Words&) { crashApp(context.world); }});
  table.add({"sim space next", "switch to the next space", exactly(0),
             [](Context& context, const Words&) { switchToNextSpace(context.world); }});
  table.add({"sim wallpaper INDEX PATH", "the user sets a screen's desktop picture", exactly(2),
             [](Context& context, const Words& args) {
               setDesktopPicture(context.world, parseIndex(args[0]), args[1]);
             }});
  table.add({"sim app launch NAME [regular|accessory|prohibited]", "launch another application",
             between(1, 2), [](Context& context, const Words& args) {
               launchOtherApp(context.world, args[0],
                              args.size() > 1 ? parseActivationPolicy(args[1])
                                              : NSApplicationActivationPolicy::Regular);
             }});
  table.add({"sim app quit NAME", "quit another application", exactly(1),
             [](Context& context, const Words& args) { quitOtherApp(context.world, args[0]); }});
  table.add({"sim app hide NAME", "hide another application", exactly(1),
             [](Context& context, const Words& args) { hideOtherApp(context.world, args[0]); }});
  table.add({"sim app launch-unnamed", "launch an application without a localized name", exactly(0),
             [](Context& context, const Words&) { launchUnnamedApp(context.world); }});
  table.add({"sim audio add NAME [nomute|readonly|failing]",
             "add an output device (without a mute, with a fixed mute, with a failing mute)",
             between(1, 2), [](Context& context, const Words& args) {
               addOutputDevice(context.world, args[0],
                               args.size() > 1 ? parseAudioMuteControl(args[1])
                                               : sim::AudioHardware::MuteControl::Settable);
             }});
  table.add({"sim audio default NAME", "make an output device the default", exactly(1),
             [](Context& context, const Words& args) {
               setDefaultOutputDevice(context.world, args[0]);
             }});
  table.add({"sim audio mute NAME on|off", "mute or unmute an output device by other means",
             exactly(2), [](Context& context, const Words& args) {
               setOutputDeviceMute(context.world, args[0], parseOnOff(args[1]));
             }});
  table.add({"sim mic VOLUME", "the microphone input volume (0 to 100) set by other means",
             exactly(1), [](Context& context, const Words& args) {
               setMicrophoneVolume(context.world, parseInputVolume(args[0]));
             }});
  table.add({"sim hotkey reserve COMBO", "another application holds that shortcut", exactly(1),
             [](Context& context, const Words& args) {
               reserveHotkey(context.world, parseKeyStroke(args[0]));
               context.out.say(args[0] + " is held by another application");
             }});
}

}  // namespace

void registerConsoleCommands(CommandTable& table) {
  addMouseAndWindowCommands(table);
  addKeyboardCommands(table);
  addPreferencesCommands(table);
  addTimeAppAndSettingsCommands(table);
  addWorldCommands(table);
}
