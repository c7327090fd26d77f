/*
 * Fills a command table with the console's whole vocabulary. Each entry pairs a syntax line, a
 * help text and an arity with a small handler, which turns the typed words into the types the host
 * driver takes and calls the driver on the command's context. Handlers index their arguments
 * without checking, so they rely on the arity having been enforced before they run. What an action
 * means, and when it is refused, is left to the driver. Commands starting with "sim" go a
 * different way: they share one handler that passes name and arguments on as plain words.
 */
#include "console/console_commands.h"

#include "console/command_error.h"
#include "console/command_help.h"
#include "console/common_arguments.h"
#include "console/defaults_commands.h"
#include "console/host_driver.h"
#include "console/state_path.h"
#include "console/words.h"

namespace {

using Context = CommandContext;
using Button = HostDriver::MouseButton;
using SwitchAction = HostDriver::SwitchAction;
using PreferencesButton = HostDriver::PreferencesButton;

void showHelp(Context& context, const Words& arguments) {
  for (const std::string& line : helpFor(context.commands, arguments)) context.out.say(line);
}

// The state is asked of the host anew on each call, so the output tells what holds now; printState
// then handles the path and the indentation.
void showState(Context& context, const Words& arguments) {
  printState(context.out, context.host.state(), arguments, context.pretty);
}

void addMouseAndWindowCommands(CommandTable& table) {
  // Appended to the help of `click switch` alone; press and release take the same names and tags
  // through parseSwitch.
  const std::string switches =
      "S is presentation, desktop-icons, dnd, hide-apps, speaker, wallpaper, awake or its tag "
      "(99, 11, 22, 33, 44, 55, 66)";
  table.add({"click status", "left click on the status item", exactly(0),
             [](Context& context, const Words&) { context.host.clickStatusItem(Button::left); }});
  table.add({"rclick status", "right click on the status item", exactly(0),
             [](Context& context, const Words&) { context.host.clickStatusItem(Button::right); }});
  // A title may have several words without quotes: they arrive as separate arguments and joinWords
  // makes one title of them, hence atLeast(1).
  table.add({"menu TITLE", "choose the item TITLE of the menu on screen, e.g. menu Preferences",
             atLeast(1), [](Context& context, const Words& args) {
               context.host.chooseMenuItem(joinWords(args));
             }});
  table.add({"menu close", "dismiss the menu on screen without choosing", exactly(0),
             [](Context& context, const Words&) { context.host.closeMenu(); }});
  table.add({"click outside", "click somewhere else on the screen", exactly(0),
             [](Context& context, const Words&) { context.host.clickOutside(); }});
  table.add({"click switch S", "mouse down and up on a popover switch; " + switches, exactly(1),
             [](Context& context, const Words& args) {
               context.host.useSwitch(parseSwitch(args[0]), SwitchAction::click);
             }});
  // Half a click: the button stays down until `release switch`, so that commands such as wait or
  // state can run in between.
  table.add({"press switch S", "mouse down on a popover switch", exactly(1),
             [](Context& context, const Words& args) {
               context.host.useSwitch(parseSwitch(args[0]), SwitchAction::press);
             }});
  // The desktop driver looks the switch up on screen again for the release, so the popover must
  // still be open then, or the command fails.
  table.add({"release switch S", "mouse up on a popover switch", exactly(1),
             [](Context& context, const Words& args) {
               context.host.useSwitch(parseSwitch(args[0]), SwitchAction::release);
             }});
  table.add({"alert ok", "press OK on the alert on screen (modal or sheet)", exactly(0),
             [](Context& context, const Words&) { context.host.pressAlertOk(); }});
}

void addKeyboardCommands(CommandTable& table) {
  table.add({"key COMBO",
             "press and release a key with modifiers held, e.g. key ctrl+cmd+p; modifiers ctrl, "
             "opt, shift, cmd, caps",
             exactly(1), [](Context& context, const Words& args) {
               // COMBO reaches the driver unparsed. The desktop driver refuses an unknown
               // combination, and also those the X server keeps for itself, such as F1 with
               // control and option held.
               context.host.pressKey(args[0], context.out);
             }});
}

void addPreferencesCommands(CommandTable& table) {
  // The alternatives toggle|mute are one argument, not part of the command's name, so args[0]
  // holds the row. On the desktop the driver waits up to three seconds for the row to start
  // recording, so that a following `key` is taken as the shortcut.
  table.add({"pref record toggle|mute", "the Record button of a shortcut row", exactly(1),
             [](Context& context, const Words& args) {
               context.host.clickShortcutButton(parseShortcutRow(args[0]),
                                                PreferencesButton::record);
             }});
  table.add({"pref clear toggle|mute", "the Clear button of a shortcut row", exactly(1),
             [](Context& context, const Words& args) {
               context.host.clickShortcutButton(parseShortcutRow(args[0]),
                                                PreferencesButton::clear);
             }});
  // A click, not a setting: what the checkbox shows afterwards depends on what it showed before.
  table.add({"pref login", "click the launch-at-login checkbox", exactly(0),
             [](Context& context, const Words&) { context.host.clickLaunchAtLogin(); }});
  table.add({"pref mirror-share",
             "click the checkbox that starts presentation mode when the screen is mirrored or "
             "shared",
             exactly(0),
             [](Context& context, const Words&) { context.host.clickStartOnMirrorOrShare(); }});
  // `panel choose` or `panel cancel` answers the panel this opens; both fail on the desktop when
  // no panel is there.
  table.add({"pref wallpaper", "click the change-wallpaper button (opens the file panel)",
             exactly(0),
             [](Context& context, const Words&) { context.host.clickChangeWallpaper(); }});
  table.add({"pref close", "close the preferences window", exactly(0),
             [](Context& context, const Words&) { context.host.closePreferences(); }});
  // PATH is a single argument, so a path with blanks must be quoted.
  table.add({"panel choose PATH", "choose PATH in the file panel on screen", exactly(1),
             [](Context& context, const Words& args) { context.host.chooseInFilePanel(args[0]); }});
  table.add({"panel cancel", "cancel the file panel on screen", exactly(0),
             [](Context& context, const Words&) { context.host.cancelFilePanel(); }});
}

void addTimeAppAndSettingsCommands(CommandTable& table) {
  // On the desktop the app's loop keeps running meanwhile: `wait 0.5` gives the app half a second
  // to work, it does not freeze it.
  table.add(
      {"wait SECONDS", "let that much time pass (decimals allowed)", exactly(1),
       [](Context& context, const Words& args) { context.host.wait(parseSeconds(args[0])); }});
  // Not every host can do this: the desktop driver always refuses, since the app ends with the
  // program there.
  table.add({"launch", "start the app again after it quit", exactly(0),
             [](Context& context, const Words&) { context.host.launchApp(); }});
  table.add({"defaults read [KEY]", "the app's user defaults, or one of them", between(0, 1),
             [](Context& context, const Words& args) {
               readDefaults(context.host.defaultsDomain(), context.out,
                            args.empty() ? std::nullopt : std::optional(args[0]));
             }});
  // At least two words, not three, because `-array` without numbers is a valid empty array.
  // `defaults write KEY -int` passes this arity too and is refused later, with the usage text.
  table.add({"defaults write KEY -TYPE VALUE",
             "set a default: -bool true|false, -string TEXT, -int N, -float X, -array N N …",
             atLeast(2), [](Context& context, const Words& args) {
               // Drops KEY: for `defaults write volume -int 5` the arguments are volume, -int, 5
               // and this keeps -int, 5. The arity guarantees that begin() + 1 exists.
               const Words typeAndValues(args.begin() + 1, args.end());
               writeDefault(context.host.defaultsDomain(), context.out, args[0],
                            defaultsValueFromWords(typeAndValues));
             }});
  table.add({"defaults delete KEY", "remove a default", exactly(1),
             [](Context& context, const Words& args) {
               deleteDefault(context.host.defaultsDomain(), context.out, args[0]);
             }});
  table.add({"state [--pretty] [PATH]",
             "what the host shows as one line of JSON, or the part at PATH (keys and list "
             "indices joined by dots, e.g. audio.devices.0); --pretty indents it over several "
             "lines",
             between(0, 2), showState});
  table.add({"screenshot FILE [SCREEN]",
             "a PNG of what screen SCREEN (default 0) shows, at its size in pixels", between(1, 2),
             [](Context& context, const Words& args) {
               // args[1] exists only when SCREEN was given; `screenshot a.png` takes screen 0. The
               // desktop driver refuses an index at or above the number of screens.
               context.host.screenshot(args[0], args.size() > 1 ? parseIndex(args[1]) : 0,
                                       context.out);
             }});
  // Takes any number of words, because the beginning to look for may span several: `help sim
  // screen` has two arguments.
  table.add({"help [COMMAND]",
             "this list, or the commands that begin with COMMAND (e.g. help sim screen)",
             atLeast(0), showHelp});
  // Only raises a flag and returns normally; stopping is up to the code that reads exitRequested.
  table.add({"exit", "end the console", exactly(0),
             [](Context& context, const Words&) { context.exitRequested = true; }});
}

// A command of the simulated Mac itself: its host runs it by its name.
void addWorldCommand(CommandTable& table, std::string syntax, std::string help, Arity arity) {
  // Must come before the call below, which moves syntax away. The handler captures the name by
  // copy because it outlives this function.
  const Words name = commandName(syntax, {});
  table.add(
      {std::move(syntax), std::move(help), arity, [name](Context& context, const Words& args) {
         // Only the number of arguments has been checked here; their meaning and range are the
         // host's concern.
         context.host.changeWorld(name, args, context.out);
       }});
}

// These are registered whatever the host is. A driver without a simulated Mac, such as the desktop
// one, refuses them in changeWorld.
void addWorldCommands(CommandTable& table) {
  addWorldCommand(table, "sim os VERSION", "the running system's version, e.g. sim os 11.7",
                  exactly(1));
  // Size and scale are written as one word, so the arity is exactly one even though the scale is
  // optional.
  addWorldCommand(table, "sim screen add WxH[@SCALE]", "attach a display (sizes in points)",
                  exactly(1));
  addWorldCommand(table, "sim screen remove INDEX", "detach a display", exactly(1));
  // The order matters: `sim screen mirror 0 1` makes display 1 show what display 0 shows.
  addWorldCommand(table, "sim screen mirror A B",
                  "display B starts mirroring display A (screen indexes)", exactly(2));
  addWorldCommand(table, "sim screen unmirror", "every display shows its own desktop again",
                  exactly(0));
  addWorldCommand(table, "sim screencast start|stop",
                  "another app starts or stops sharing the screen", exactly(1));
  addWorldCommand(table, "sim crash",
                  "the app's process ends at once, as with kill -9; launch starts it again",
                  exactly(0));
  addWorldCommand(table, "sim space next", "switch to the next space", exactly(0));
  addWorldCommand(table, "sim wallpaper INDEX PATH", "the user sets a screen's desktop picture",
                  exactly(2));
  addWorldCommand(table, "sim app launch NAME [regular|accessory|prohibited]",
                  "launch another application", between(1, 2));
  addWorldCommand(table, "sim app quit NAME", "quit another application", exactly(1));
  addWorldCommand(table, "sim app hide NAME", "hide another application", exactly(1));
  // A hyphenated word of its own, because `sim app launch` requires a NAME.
  addWorldCommand(table, "sim app launch-unnamed", "launch an application without a localized name",
                  exactly(0));
  addWorldCommand(table, "sim audio add NAME [nomute|readonly|failing]",
                  "add an output device (without a mute, with a fixed mute, with a failing mute)",
                  between(1, 2));
  addWorldCommand(table, "sim audio default NAME", "make an output device the default", exactly(1));
  addWorldCommand(table, "sim audio mute NAME on|off",
                  "mute or unmute an output device by other means", exactly(2));
  // The range 0 to 100 stands only in the help; the number goes to the host as typed.
  addWorldCommand(table, "sim mic VOLUME",
                  "the microphone input volume (0 to 100) set by other means", exactly(1));
  addWorldCommand(table, "sim hotkey reserve COMBO", "another application holds that shortcut",
                  exactly(1));
}

}  // namespace

// A new group of commands needs its call here, or its entries never reach the table.
void registerConsoleCommands(CommandTable& table) {
  addMouseAndWindowCommands(table);
  addKeyboardCommands(table);
  addPreferencesCommands(table);
  addTimeAppAndSettingsCommands(table);
  addWorldCommands(table);
}
