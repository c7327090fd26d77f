/*
 * Carries out the console's commands on the simulated world. The methods for user actions hand
 * over to free functions, changeWorld() finds a `sim` command in a table by its name, and
 * takeWhatHappened() collects what came of it all. The driver keeps little of its own: the
 * settings and the narrator, which remembers what it has already told.
 */
#include "console/sim/sim_driver.h"

#include <functional>
#include <map>

#include "console/command_error.h"
#include "console/sim/arguments.h"
#include "console/sim/console_state.h"
#include "console/sim/screenshot_command.h"
#include "console/sim/world_commands.h"
#include "console/words.h"
#include "platform/foundation/defaults_store.h"
#include "platform/sim/control_center.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/virtual_clock.h"
#include "platform/sim/world.h"

using namespace mac;

// The narrator holds a reference to the world, so the world must outlive the driver; main()
// declares it first for that.
SimDriver::SimDriver(sim::World& world, Settings settings)
    : world_(world), settings_(settings), narrator_(world) {}

// The leading :: here and in the methods below is needed: without it the name would find the
// method itself and not the free function.
void SimDriver::clickStatusItem(MouseButton button) {
  if (button == MouseButton::right) {
    rightClickStatusItem(world_);
  } else {
    ::clickStatusItem(world_);
  }
}

void SimDriver::chooseMenuItem(const std::string& title) {
  ::chooseMenuItem(world_, title);
}

void SimDriver::closeMenu() {
  ::closeMenu(world_);
}

void SimDriver::clickOutside() {
  ::clickOutside(world_);
}

void SimDriver::useSwitch(std::int64_t tag, SwitchAction action) {
  switch (action) {
    case SwitchAction::click:
      return clickSwitch(world_, tag);
    case SwitchAction::press:
      return pressSwitch(world_, tag);
    case SwitchAction::release:
      return releaseSwitch(world_, tag);
  }
}

void SimDriver::pressAlertOk() {
  ::pressAlertOk(world_);
}

void SimDriver::pressKey(const std::string& combo, ConsoleOutput& out) {
  ::pressKey(world_, parseKeyStroke(combo), out);
}

// No :: is needed here, because the free functions do not share this method's name.
void SimDriver::clickShortcutButton(preferences_window::ShortcutRow row, PreferencesButton button) {
  if (button == PreferencesButton::record) {
    clickRecordShortcut(world_, row);
  } else {
    clickClearShortcut(world_, row);
  }
}

void SimDriver::clickLaunchAtLogin() {
  ::clickLaunchAtLogin(world_);
}

void SimDriver::clickStartOnMirrorOrShare() {
  ::clickStartOnMirrorOrShare(world_);
}

void SimDriver::clickChangeWallpaper() {
  ::clickChangeWallpaper(world_);
}

void SimDriver::closePreferences() {
  ::closePreferences(world_);
}

void SimDriver::chooseInFilePanel(const std::string& path) {
  ::chooseInFilePanel(world_, path);
}

void SimDriver::cancelFilePanel() {
  ::cancelFilePanel(world_);
}

void SimDriver::wait(double seconds) {
  letTimePass(world_, seconds);
}

void SimDriver::startApp() {
  world_.launchApp();
}

void SimDriver::launchApp() {
  launchAppAgain(world_);
}

DefaultsDomain SimDriver::defaultsDomain() {
  return {world_.defaults(), world_.bundlePath()};
}

nlohmann::json SimDriver::state() {
  return consoleState(world_);
}

// main() sets settledScreenshots to the opposite of the real-time option. A script therefore gets
// animations where they end, and a real-time session gets them as they stand at that moment.
void SimDriver::screenshot(const std::string& path, std::size_t screen, ConsoleOutput& out) {
  takeScreenshot(world_, out, path, screen, settings_.settledScreenshots);
}

namespace {

using Words = std::vector<std::string>;
using WorldChange = std::function<void(sim::World&, const Words&, ConsoleOutput&)>;

// The `sim …` commands by their names; the table checked how many arguments each has.
const std::map<std::string, WorldChange>& worldChanges() {
  // Built on the first call and kept, so that every call returns the same map. The entries index
  // `args` without a check and rely on the count being right; only optional arguments are tested
  // by size. Arguments are parsed before the world function is called, so a parser that throws
  // leaves the world as it was.
  static const std::map<std::string, WorldChange> changes = {
      {"sim os", [](sim::World& world, const Words& args,
                    ConsoleOutput&) { setSystemVersion(world, parseSystemVersion(args[0])); }},
      {"sim screen add", [](sim::World& world, const Words& args,
                            ConsoleOutput&) { attachScreen(world, parseScreenSize(args[0])); }},
      {"sim screen remove", [](sim::World& world, const Words& args,
                               ConsoleOutput&) { detachScreen(world, parseIndex(args[0])); }},
      {"sim screen mirror",
       [](sim::World& world, const Words& args, ConsoleOutput&) {
         mirrorScreen(world, parseIndex(args[0]), parseIndex(args[1]));
       }},
      {"sim screen unmirror",
       [](sim::World& world, const Words&, ConsoleOutput&) { unmirrorScreens(world); }},
      {"sim screencast", [](sim::World& world, const Words& args,
                            ConsoleOutput&) { setScreenCast(world, parseStartStop(args[0])); }},
      {"sim crash", [](sim::World& world, const Words&, ConsoleOutput&) { crashApp(world); }},
      {"sim space next",
       [](sim::World& world, const Words&, ConsoleOutput&) { switchToNextSpace(world); }},
      {"sim wallpaper",
       [](sim::World& world, const Words& args, ConsoleOutput&) {
         setDesktopPicture(world, parseIndex(args[0]), args[1]);
       }},
      {"sim app launch",
       [](sim::World& world, const Words& args, ConsoleOutput&) {
         // The policy is optional: with the name alone the app is launched as Regular, and a
         // second argument is parsed in its place.
         launchOtherApp(world, args[0],
                        args.size() > 1 ? parseActivationPolicy(args[1])
                                        : NSApplicationActivationPolicy::Regular);
       }},
      {"sim app quit",
       [](sim::World& world, const Words& args, ConsoleOutput&) { quitOtherApp(world, args[0]); }},
      {"sim app hide",
       [](sim::World& world, const Words& args, ConsoleOutput&) { hideOtherApp(world, args[0]); }},
      {"sim app launch-unnamed",
       [](sim::World& world, const Words&, ConsoleOutput&) { launchUnnamedApp(world); }},
      {"sim audio add",
       [](sim::World& world, const Words& args, ConsoleOutput&) {
         // As with the policy above, a device added by name alone gets a mute control that can be
         // set.
         addOutputDevice(world, args[0],
                         args.size() > 1 ? parseAudioMuteControl(args[1])
                                         : sim::AudioHardware::MuteControl::Settable);
       }},
      {"sim audio default", [](sim::World& world, const Words& args,
                               ConsoleOutput&) { setDefaultOutputDevice(world, args[0]); }},
      {"sim audio mute",
       [](sim::World& world, const Words& args, ConsoleOutput&) {
         setOutputDeviceMute(world, args[0], parseOnOff(args[1]));
       }},
      {"sim mic", [](sim::World& world, const Words& args,
                     ConsoleOutput&) { setMicrophoneVolume(world, parseInputVolume(args[0])); }},
      {"sim hotkey reserve",
       [](sim::World& world, const Words& args, ConsoleOutput& out) {
         // Said after the reservation, so a reservation that throws prints nothing. This is the
         // one entry that writes to `out` itself.
         reserveHotkey(world, parseKeyStroke(args[0]));
         out.say(args[0] + " is held by another application");
       }},
  };
  return changes;
}

}  // namespace

void SimDriver::changeWorld(const std::vector<std::string>& name,
                            const std::vector<std::string>& arguments, ConsoleOutput& out) {
  // The words of the name must join to exactly a key of the table: "sim", "app", "hide" with the
  // argument "Notes" finds "sim app hide" and calls hideOtherApp(world, "Notes"). A name without
  // an entry throws before anything is touched.
  const auto found = worldChanges().find(joinWords(name));
  if (found == worldChanges().end()) throw CommandError("unknown command " + joinWords(name));
  found->second(world_, arguments, out);
}

std::vector<std::string> SimDriver::menuTitles() {
  // An empty optional becomes an empty list, so the caller cannot tell the two apart.
  return sim::menuOnScreenTitles(world_).value_or(std::vector<std::string>{});
}

bool SimDriver::appRunning() {
  return world_.appRunning();
}

// Collects in a fixed order, whatever the order of events: the app's lines, then the changes, then
// a failed write of the defaults. This is not a mere query: it takes the pending output away and
// moves on what the narrator counts as told, so a caller that drops the result loses those lines.
std::vector<HostDriver::Happening> SimDriver::takeWhatHappened() {
  std::vector<Happening> happenings;
  for (std::string& line : world_.takeOutput())
    happenings.push_back({Happening::Kind::appLine, std::move(line)});
  // The console tells what changed from the state; kept, these would grow all session long.
  world_.takeActivity();
  world_.controlCenter().takeMenuEvents();
  for (std::string& change : narrator_.changesSinceTold())
    happenings.push_back({Happening::Kind::change, std::move(change)});
  // A change of the user defaults that did not reach their file fails whatever caused it.
  if (auto fault = world_.defaults().takeWriteFault())
    happenings.push_back({Happening::Kind::fault, std::move(*fault)});
  return happenings;
}

std::optional<double> SimDriver::secondsUntilSomethingIsDue() {
  // Asks the world's virtual clock, so the figure is in simulated seconds.
  return world_.clock().secondsUntilNextTask();
}
