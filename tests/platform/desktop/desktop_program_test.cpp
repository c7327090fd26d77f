// The program on a real X display: `stagecurtain --desktop` driven by a script, through real
// X input, against Xvfb, openbox and a tray that the fixture starts.

#include <signal.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/settings_keys.h"
#include "platform/foundation/defaults_store.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/session_services.h"
#include "tests/support/status_notifier_watcher.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> stateLines(const std::string& output) {
  std::vector<nlohmann::json> states;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.front() == '{') states.push_back(nlohmann::json::parse(line));
  }
  return states;
}

// The console's own lines, in their order.
std::vector<std::string> consoleLines(const std::string& output) {
  std::vector<std::string> said;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("# ", 0) == 0) said.push_back(line);
  }
  return said;
}

std::string fileText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// How often the threads of the process PID went to sleep so far: each time one woke, whatever
// woke it, it gave the processor back once it was done (a voluntary switch). The switches the
// scheduler forces on a running thread when the machine is busy do not count: they say
// nothing of the program.
long wakeUps(pid_t pid) {
  long total = 0;
  const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
  std::error_code error;
  for (const auto& task : fs::directory_iterator(tasks, error)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("voluntary_ctxt_switches:"))
        total += std::stol(line.substr(line.find(':') + 1));
    }
    // A page read back from disk also makes a thread wait, which is the machine's doing, not
    // the program's: the twelfth field of stat counts those faults.
    std::ifstream stat(task.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int index = 3; index <= 12 && fields >> field; ++index) {
      if (index == 12) total -= std::stol(field);
    }
  }
  return total;
}

class DesktopProgram : public ::testing::Test {
 protected:
  ToolOutcome runScript(const std::string& commands) {
    const fs::path script = folder_ / "script";
    std::ofstream(script) << commands;
    return runTool({STAGECURTAIN_PROGRAM, "--desktop", "--script", script.string(), "--defaults",
                    defaults_.string()},
                   {{"DISPLAY", session_.display()}, {"XDG_CONFIG_HOME", config_.string()}},
                   std::chrono::seconds(60));
  }

  // Control-Command-P as the presentation-mode shortcut, as the preferences window stores it.
  void storeToggleShortcut() {
    model::DefaultsStore store(defaults_.string());
    store.set(kuserdefault_ToggleAppShortcut, mac::Value("p"));
    store.set(
        kuserdefault_ToggleAppFlag,
        mac::Value(mac::Value::Array{mac::Value(std::int64_t{12}), mac::Value(std::int64_t{11})}));
  }

  fs::path folder_ =
      fs::temp_directory_path() / ("desktop-program-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path defaults_ = folder_ / "defaults.plist";
  // The app's autostart entry goes to this folder's autostart folder, not the user's.
  fs::path config_ = folder_ / "config";
  DesktopSession session_;

  void SetUp() override { fs::create_directories(folder_); }

  fs::path log() const { return folder_ / "log"; }

  // The program on a script that runs COMMAND a second after the start, prints the state and
  // then waits; the state it printed (null when none came in time).
  struct Idling {
    std::unique_ptr<ChildProcess> program;
    nlohmann::json state;
  };
  Idling startIdling(const std::string& command) {
    const fs::path script = folder_ / "script";
    std::ofstream(script) << "wait 1\n" << command << "\nstate\nwait 60\nexit\n";
    auto program = std::make_unique<ChildProcess>(
        std::vector<std::string>{STAGECURTAIN_PROGRAM, "--desktop", "--script", script.string(),
                                 "--defaults", defaults_.string()},
        Environment{{"DISPLAY", session_.display()}}, log());
    session_.waitUntil([&] { return stateLines(fileText(log())).size() == 1; },
                       std::chrono::seconds(30));
    const auto states = stateLines(fileText(log()));
    return {std::move(program), states.empty() ? nlohmann::json() : states.front()};
  }

  // Once the window manager and the tray have answered what the script did, no thread of
  // PROGRAM wakes for 5 s. On a loaded machine one late answer may still fall in a window, so
  // a few windows are tried; a timer or a poll of the program's own wakes it in every one.
  void expectStill(ChildProcess& program) {
    EXPECT_TRUE(session_.waitUntil(
        [&] {
          const long before = wakeUps(program.pid());
          std::this_thread::sleep_for(std::chrono::seconds(5));
          return wakeUps(program.pid()) == before;
        },
        std::chrono::seconds(40)));
    EXPECT_TRUE(program.running());
  }
  void TearDown() override { fs::remove_all(folder_); }
};

// The popover the app opens at its first launch is closed by a click on the status item and
// opened again by the next, under the item in the tray; the Do Not Disturb switch takes a real
// click and is stored; a click elsewhere closes the popover.
TEST_F(DesktopProgram, StatusItemPopoverAndSwitchThroughRealClicks) {
  const ToolOutcome outcome = runScript(
      "wait 1\nclick status\nstate\nclick status\nstate\nclick switch dnd\nstate\n"
      "click outside\nstate\nexit\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
  const auto states = stateLines(outcome.output);
  ASSERT_EQ(states.size(), 4u) << outcome.output;

  EXPECT_EQ(states[0]["statusItem"]["inTray"], true);
  EXPECT_EQ(states[0]["popover"]["shown"], false);

  const auto& opened = states[1];
  ASSERT_EQ(opened["popover"]["shown"], true) << outcome.output;
  const auto item = opened["statusItem"]["frame"];
  const auto popover = opened["popover"]["frame"];
  // In the Mac's points, y up: the popover hangs below the item.
  EXPECT_LE(popover[1].get<double>() + popover[3].get<double>(), item[1].get<double>());
  EXPECT_LE(popover[0].get<double>(), item[0].get<double>());
  EXPECT_GE(popover[0].get<double>() + popover[2].get<double>(),
            item[0].get<double>() + item[2].get<double>());
  EXPECT_EQ(opened["switches"]["22"], false);

  EXPECT_EQ(states[2]["switches"]["22"], true);
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("# switch 22 (Do Not Disturb) on"));
  EXPECT_THAT(fileText(defaults_),
              ::testing::ContainsRegex("<key>kUserdefaultsToggleDnd</key>\\s*<true/>"));

  EXPECT_EQ(states[3]["popover"]["shown"], false);

  // Each change told once, in the order it came, in the simulated console's words.
  std::vector<std::string> popoverAndSwitch;
  for (const std::string& line : consoleLines(outcome.output)) {
    if ((line.find("popover") != std::string::npos || line.find("switch ") != std::string::npos) &&
        !line.starts_with("# > "))
      popoverAndSwitch.push_back(line);
  }
  EXPECT_THAT(popoverAndSwitch,
              ::testing::ElementsAre("# popover opened", "# popover closed", "# popover opened",
                                     "# switch 22 (Do Not Disturb) on", "# popover closed"))
      << outcome.output;

  // What the desktop has of the rest of the Mac's state.
  const auto& state = states[0];
  EXPECT_EQ(state["spaces"]["active"], 1) << state.dump();
  EXPECT_GE(state["spaces"]["count"].get<int>(), 1);
  EXPECT_EQ(state["coverWindows"], nlohmann::json::array());
  EXPECT_EQ(state["hotkeys"], nlohmann::json::array());
  EXPECT_EQ(state["updater"]["automaticChecks"], true) << state.dump();
  EXPECT_EQ(state["controlCenter"], nullptr);
  EXPECT_TRUE(state["screens"][0]["id"].is_string());
}

TEST_F(DesktopProgram, AStoredShortcutPressedOnTheKeyboardTogglesPresentationMode) {
  storeToggleShortcut();
  const ToolOutcome outcome =
      runScript("wait 1\nclick status\nkey ctrl+cmd+p\nwait 0.5\nclick status\nstate\nexit\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
  const auto states = stateLines(outcome.output);
  ASSERT_EQ(states.size(), 1u) << outcome.output;
  EXPECT_EQ(states[0]["switches"]["99"], true) << outcome.output;
  // Control-Command-P, grabbed as registered.
  ASSERT_EQ(states[0]["hotkeys"].size(), 1u) << states[0].dump();
  EXPECT_EQ(states[0]["hotkeys"][0]["keyCode"], 35);
  EXPECT_EQ(states[0]["hotkeys"][0]["modifiers"], 4352);
}

// Presentation mode covers the desktop icons of the one monitor and takes the cover away again;
// the console tells both.
TEST_F(DesktopProgram, TheDesktopIconCoverIsInTheStateAndTold) {
  storeToggleShortcut();
  model::DefaultsStore(defaults_.string()).set(kUserdefaultsToggleDesktopIcons, mac::Value(true));
  const ToolOutcome outcome =
      runScript("wait 1\nkey ctrl+cmd+p\nwait 0.5\nstate\nkey ctrl+cmd+p\nwait 0.5\nstate\nexit\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
  const auto states = stateLines(outcome.output);
  ASSERT_EQ(states.size(), 2u) << outcome.output;
  const auto& state = states[0];
  ASSERT_EQ(state["coverWindows"].size(), 1u) << state.dump();
  const auto& cover = state["coverWindows"][0];
  EXPECT_EQ(cover["onScreen"], true);
  EXPECT_EQ(cover["level"], -20);
  EXPECT_EQ(cover["screen"], 0);
  EXPECT_EQ(cover["display"], state["screens"][0]["id"]);
  EXPECT_EQ(cover["frame"], state["screens"][0]["frame"]);
  const std::string name =
      "# cover window on display " + state["screens"][0]["id"].get<std::string>() + " (screen 0)";
  EXPECT_THAT(outcome.output, ::testing::HasSubstr(name + ": picture "));
  const auto& after = states[1]["coverWindows"];
  EXPECT_TRUE(after.empty() || after[0]["onScreen"] == false) << after.dump();
  EXPECT_THAT(outcome.output,
              ::testing::ContainsRegex("# cover window on display .* (hidden|closed)"));
}

TEST_F(DesktopProgram, AShortcutAnotherClientHoldsGivesTheAlert) {
  storeToggleShortcut();
  Display* display = session_.connection();
  XGrabKey(display, XKeysymToKeycode(display, XK_p), ControlMask | Mod4Mask,
           DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync);
  XSync(display, False);
  const ToolOutcome outcome = runScript("wait 1\nstate\nalert ok\nstate\nexit\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
  const auto states = stateLines(outcome.output);
  ASSERT_EQ(states.size(), 2u) << outcome.output;
  ASSERT_EQ(states[0]["alerts"].size(), 1u) << outcome.output;
  EXPECT_EQ(states[0]["alerts"][0]["message"], "Please use a different key combination.");
  // A sheet of the preferences window, which holds up nothing: the popover opened as usual.
  EXPECT_EQ(states[0]["alerts"][0]["sheet"], true);
  EXPECT_EQ(states[0]["popover"]["shown"], true) << outcome.output;
  EXPECT_TRUE(states[1]["alerts"].empty());
}

// A right click reaches the app as a right click: its menu, whose Preferences item opens the
// preferences window as the key window; the next commands run while the menu waits.
TEST_F(DesktopProgram, TheRightClickMenuOpensThePreferencesWindow) {
  const ToolOutcome outcome =
      runScript("wait 1\nclick status\nrclick status\nstate\nmenu Preferences\nstate\nexit\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
  const auto states = stateLines(outcome.output);
  ASSERT_EQ(states.size(), 2u) << outcome.output;
  EXPECT_EQ(states[0]["menu"]["items"],
            nlohmann::json::array({"Preferences", "Check for Updates", "Quit"}));
  EXPECT_EQ(states[1]["menu"], nullptr);
  EXPECT_EQ(states[1]["keyWindow"], "Preferences");
  // The menu is told while it waits for the choice made inside its loop.
  const auto said = consoleLines(outcome.output);
  const auto shown =
      std::find(said.begin(), said.end(), "# menu shown: Preferences, Check for Updates, Quit");
  ASSERT_NE(shown, said.end()) << outcome.output;
  EXPECT_NE(std::find(shown, said.end(), "# menu closed"), said.end()) << outcome.output;
  EXPECT_NE(std::find(shown, said.end(), "# preferences window opened"), said.end())
      << outcome.output;
}

TEST_F(DesktopProgram, ThePreferencesWindowRecordsAShortcutFromRealKeyPresses) {
  const ToolOutcome outcome = runScript(
      "wait 1\nclick status\nrclick status\nmenu Preferences\npref record toggle\n"
      "key ctrl+opt+k\nexit\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
  model::DefaultsStore stored(defaults_.string());
  EXPECT_EQ(stored.get(kuserdefault_ToggleAppShortcut), mac::Value("k")) << outcome.output;
  EXPECT_EQ(
      stored.get(kuserdefault_ToggleAppFlag),
      mac::Value(mac::Value::Array{mac::Value(std::int64_t{12}), mac::Value(std::int64_t{13})}));
}

// A second launch with the same defaults file (here through a link to it) starts no second app:
// it tells, asks the running one to open its popover and ends with status 0. A script on its
// command line is not run. Once the first has been killed, the next launch is the app again.
TEST_F(DesktopProgram, ASecondLaunchOpensTheRunningOnesPopoverInstead) {
  const fs::path script = folder_ / "script";
  std::ofstream(script) << "wait 1\nclick status\nstate\nwait 4\nstate\nwait 30\nexit\n";
  ChildProcess first({STAGECURTAIN_PROGRAM, "--desktop", "--script", script.string(), "--defaults",
                      defaults_.string()},
                     {{"DISPLAY", session_.display()}}, log());
  ASSERT_TRUE(session_.waitUntil([&] { return stateLines(fileText(log())).size() == 1; },
                                 std::chrono::seconds(30)))
      << fileText(log());
  EXPECT_EQ(stateLines(fileText(log()))[0]["popover"]["shown"], false);

  const fs::path linked = folder_ / "linked.plist";
  fs::create_symlink(defaults_, linked);
  const Environment display{{"DISPLAY", session_.display()}};
  const ToolOutcome second =
      runTool({STAGECURTAIN_PROGRAM, "--desktop", "--defaults", linked.string()}, display);
  EXPECT_EQ(second.status, 0) << second.output << second.errors;
  EXPECT_EQ(second.output, "# Stagecurtain is already running with " + defaults_.string() +
                               " (process " + std::to_string(first.pid()) +
                               "): its popover is open\n");
  const ToolOutcome scripted = runTool({STAGECURTAIN_PROGRAM, "--desktop", "--script",
                                        script.string(), "--defaults", defaults_.string()},
                                       display);
  EXPECT_EQ(scripted.status, 0) << scripted.errors;
  EXPECT_THAT(scripted.output, ::testing::EndsWith(": the script is not run\n"));

  ASSERT_TRUE(session_.waitUntil([&] { return stateLines(fileText(log())).size() == 2; },
                                 std::chrono::seconds(30)))
      << fileText(log());
  const auto state = stateLines(fileText(log()))[1];
  EXPECT_EQ(state["popover"]["shown"], true) << fileText(log());
  EXPECT_EQ(state["statusItem"]["inTray"], true);

  // Killed, it holds nothing: the next launch runs.
  ::kill(first.pid(), SIGKILL);
  ASSERT_TRUE(session_.waitUntil([&] { return !first.running(); }, std::chrono::seconds(10)));
  const ToolOutcome next = runScript("state\nexit\n");
  EXPECT_EQ(next.status, 0) << next.output << next.errors;
  EXPECT_EQ(stateLines(next.output).size(), 1u) << next.output;
}

// The app starts at login from its first launch on; the checkbox, clicked, stops that.
TEST_F(DesktopProgram, TheLaunchAtLoginCheckboxTakesARealClick) {
  const ToolOutcome outcome =
      runScript("wait 1\nclick status\nrclick status\nmenu Preferences\npref login\nexit\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
  model::DefaultsStore stored(defaults_.string());
  EXPECT_EQ(stored.get("kUserdeaultsLaunchAtLogin"), mac::Value(false)) << outcome.output;
  const fs::path autostart = config_ / "autostart";
  EXPECT_TRUE(!fs::exists(autostart) || fs::is_empty(autostart));
}

// The change-wallpaper button opens the desktop's file panel; typed paths that the panel cannot
// take keep it open with a note and fail the command; a picture it lists is chosen and stored.
TEST_F(DesktopProgram, TheFilePanelTakesATypedPathOnlyWhenItIsAPictureThere) {
  const fs::path pictures =
      fs::path(STAGECURTAIN_PROGRAM).parent_path().parent_path() / "Resources" / "desktop-pictures";
  const fs::path picture = folder_ / "Dawn.PNG";
  fs::copy_file(pictures / "dawn.png", picture);
  std::ofstream(folder_ / "notes.txt") << "no picture";
  const fs::path shot = folder_ / "panel.png";
  const ToolOutcome outcome = runScript(
      "wait 1\nclick status\nrclick status\nmenu Preferences\npref wallpaper\n"
      "panel choose " +
      (folder_ / "missing.png").string() + "\n" + "panel choose " +
      (folder_ / "notes.txt").string() + "\nstate openPanel\n" + "screenshot " + shot.string() +
      "\n" + "panel choose " + (folder_ / "café.png").string() + "\n" + "panel choose " +
      picture.string() + "\nstate openPanel\nexit\n");
  EXPECT_EQ(outcome.status, 1) << outcome.output << outcome.errors;
  EXPECT_THAT(outcome.output,
              ::testing::HasSubstr("# error: nothing is at " + (folder_ / "missing.png").string()));
  EXPECT_THAT(outcome.output,
              ::testing::HasSubstr("notes.txt is not of a file type the panel allows"));
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("# error: the US keyboard cannot type"));
  std::istringstream lines(outcome.output);
  std::vector<nlohmann::json> panels;
  for (std::string line; std::getline(lines, line);) {
    if (line == "null" || (!line.empty() && line.front() == '{'))
      panels.push_back(nlohmann::json::parse(line));
  }
  ASSERT_EQ(panels.size(), 2u) << outcome.output;
  EXPECT_EQ(panels[0]["message"], "Please select an image");
  EXPECT_EQ(panels[0]["prompt"], "Select");
  EXPECT_THAT(panels[0]["note"].get<std::string>(), ::testing::HasSubstr("not of a file type"));
  EXPECT_EQ(panels[1], nullptr);
  EXPECT_TRUE(fs::exists(shot));
  model::DefaultsStore stored(defaults_.string());
  EXPECT_EQ(stored.get("kUserdefaultsSelectedWallpaper"), mac::Value(picture.string()))
      << outcome.output;
}

// A switch turns on when the mouse button goes up, not when it goes down; the menu goes without
// a choice; the Clear button forgets the stored shortcut and the window closes through the
// window manager; the defaults commands and state's parts work on the app's own domain.
TEST_F(DesktopProgram, SwitchHalvesMenuClosePreferencesAndDefaults) {
  storeToggleShortcut();
  const ToolOutcome outcome = runScript(
      "wait 1\nclick status\nclick status\npress switch dnd\nstate switches.22\n"
      "release switch dnd\nstate switches.22\nrclick status\nmenu close\nstate menu\n"
      "rclick status\nmenu Preferences\npref clear toggle\npref clear toggle\npref close\n"
      "state keyWindow\ndefaults write kAnswer -int 42\ndefaults read kAnswer\n"
      "state defaults.kAnswer\ndefaults delete kAnswer\ndefaults read kAnswer\nlaunch\n"
      "help press\nstate --pretty\nstate planet\nexit\n");
  EXPECT_EQ(outcome.status, 1) << outcome.output << outcome.errors;
  std::istringstream lines(outcome.output);
  std::vector<std::string> answers;  // what the `state` commands printed, one line each
  std::string pretty;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("# ", 0) == 0 || line.rfind("stagecurtain", 0) == 0) continue;
    if (line == "{" || !pretty.empty()) {
      pretty += line + "\n";
    } else if (line.find(" click!") == std::string::npos) {
      answers.push_back(line);
    }
  }
  EXPECT_THAT(answers, ::testing::ElementsAre("false", "true", "null", "null", "42"))
      << outcome.output;
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("# switch 22 (Do Not Disturb) on"));
  EXPECT_THAT(outcome.output,
              ::testing::HasSubstr("# error: the Clear button of the presentation-mode row is "
                                   "hidden"));
  EXPECT_THAT(
      outcome.output,
      ::testing::HasSubstr("# default kAnswer set to 42\n# > defaults read kAnswer\n# 42\n"));
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("kAnswer) does not exist"));
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("# error: the app is running"));
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("# press switch S"));
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("# error: state has no planet"));

  const nlohmann::json state = nlohmann::json::parse(pretty);
  EXPECT_GT(state["time"].get<double>(), 1);
  EXPECT_EQ(state["os"], "14.0");
  EXPECT_EQ(state["defaults"]["kUserdefaultsToggleDnd"], true);
  EXPECT_FALSE(state["defaults"].contains(kuserdefault_ToggleAppShortcut));
  ASSERT_EQ(state["screens"].size(), 1u);
  EXPECT_EQ(state["screens"][0]["frame"], nlohmann::json::array({0, 0, 1280, 800}));
  EXPECT_TRUE(state["screens"][0].contains("desktopPicture"));
  for (const char* key : {"audio", "dnd", "notifications", "loginItems", "apps"})
    EXPECT_TRUE(state.contains(key)) << key;
  EXPECT_EQ(state["openPanel"], nullptr);
  EXPECT_EQ(state["alerts"], nlohmann::json::array());
  EXPECT_EQ(state["preferences"]["shown"], false);
  EXPECT_EQ(state["preferences"]["toggleClearHidden"], true);
  EXPECT_EQ(state["preferences"]["launchAtLogin"], true);

  model::DefaultsStore stored(defaults_.string());
  EXPECT_EQ(stored.get(kuserdefault_ToggleAppShortcut), std::nullopt);
}

TEST_F(DesktopProgram, AnswersSimCommandsWithAnError) {
  const ToolOutcome outcome = runScript("sim os 11.7\nexit\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("# error: "));
}

// With the popover closed, the status item in the tray and a shortcut registered, nothing is
// due: no thread of the program wakes at all.
TEST_F(DesktopProgram, WakesNotOnceWhileNothingIsDue) {
  storeToggleShortcut();
  auto [program, state] = startIdling("click status");
  ASSERT_FALSE(state.is_null()) << fileText(log());
  ASSERT_EQ(state["popover"]["shown"], false) << state;
  ASSERT_EQ(state["statusItem"]["inTray"], true) << state;
  ASSERT_EQ(state["alerts"].size(), 0u) << state;  // the shortcut's grab was taken
  expectStill(*program);
}

// On a panel of StatusNotifierItems the item's bus thread sleeps as the rest does.
TEST_F(DesktopProgram, OnANotifierPanelWakesNotOnceWhileNothingIsDue) {
  SessionServices services;
  StatusNotifierWatcher watcher(services.busAddress());
  auto [program, state] = startIdling("click outside");
  ASSERT_FALSE(state.is_null()) << fileText(log());
  ASSERT_EQ(state["popover"]["shown"], false) << state;
  ASSERT_EQ(state["statusItem"]["inTray"], false) << state;
  ASSERT_EQ(watcher.registeredItems().size(), 1u);
  expectStill(*program);
}

// On a panel of StatusNotifierItems the console clicks the item as the panel does: the left
// click closes and opens the popover, the right one shows the menu.
TEST_F(DesktopProgram, OnANotifierPanelTheStatusItemTakesThePanelsClicks) {
  SessionServices services;
  StatusNotifierWatcher watcher(services.busAddress());
  const ToolOutcome outcome =
      runScript("wait 1\nclick status\nclick status\nrclick status\nmenu close\nexit\n");
  ASSERT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(watcher.registeredItems().size(), 1u);
  const std::vector<std::string> said = consoleLines(outcome.output);
  const auto closed = std::find(said.begin(), said.end(), "# popover closed");
  ASSERT_NE(closed, said.end()) << outcome.output;
  EXPECT_NE(std::find(closed, said.end(), "# popover opened"), said.end()) << outcome.output;
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("Right click!"));
  EXPECT_THAT(said, ::testing::Contains(::testing::StartsWith("# menu shown"))) << outcome.output;
}

TEST(DesktopProgramWithoutDisplay, SaysInPlainWordsWhyItCannotStartAndStopsWithStatusTwo) {
  const struct {
    const char* display;  // empty: DISPLAY is not set
    const char* said;
  } cases[] = {
      {":9999", "stagecurtain: cannot open the X display :9999\n"},
      {"", "stagecurtain: no X display to run on: DISPLAY is not set\n"},
  };
  for (const auto& expected : cases) {
    const ToolOutcome outcome = runTool({STAGECURTAIN_PROGRAM, "--desktop"},
                                        {{"DISPLAY", expected.display}}, std::chrono::seconds(20));
    EXPECT_EQ(outcome.status, 2) << expected.display;
    EXPECT_EQ(outcome.errors, expected.said);
  }
}

}  // namespace
