// The same scenario scripts on both programs: `stagecurtain` on the simulated Mac and
// `stagecurtain --desktop` on a real X desktop (Xvfb, openbox, a tray and a private session
// bus that the fixtures start) print the same lines about what the user sees of the app.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/session_services.h"

namespace {

namespace fs = std::filesystem;

struct Scenario {
  const char* name;
  std::string script;
  // A command the desktop says it cannot run: its lines there are this error instead.
  std::string desktopCannot = {};
};

std::string picture(const char* name) {
  return (fs::path(STAGECURTAIN_PROGRAM).parent_path().parent_path() / "Resources" /
          "desktop-pictures" / name)
      .string();
}

// The typical presentation, every switch, the menu, preferences capture and clear, the file
// panel, alerts, quit; and a launch after the quit, with what it remembered.
std::vector<Scenario> scenarios() {
  return {
      {"presentation",
       "wait 1\nclick switch dnd\nclick switch presentation   # on\nstate switches.99\n"
       "click switch presentation\nstate switches.99\n"},
      {"every switch",
       "wait 1\nclick switch desktop-icons\nclick switch dnd\nclick switch hide-apps\n"
       "click switch speaker\nclick switch awake\nstate switches\nclick switch desktop-icons\n"
       "click switch dnd\nclick switch hide-apps\nclick switch speaker\nclick switch awake\n"
       "state switches\n"},
      {"menu",
       "wait 1\nrclick status\nstate menu.items\nmenu close\nmenu close\nrclick status\n"
       "menu Nothing\n"
       "menu Preferences\nstate preferences.shown\npref close\n"},
      {"capture and clear",
       "wait 1\nrclick status\nmenu Preferences\npref record mute\nkey ctrl+opt+cmd+m\n"
       "state preferences.muteLabel\npref clear mute\nstate preferences.muteLabel\npref close\n"},
      {"file panel",
       "wait 1\nrclick status\nmenu Preferences\npref wallpaper\npanel cancel\npref wallpaper\n"
       "panel choose " +
           picture("dusk.png") + "\npref close\n"},
      {"alert",
       "wait 1\nclick switch wallpaper\nstate alerts.0.message\nalert ok\nalert ok\n"
       "state alerts\n"},
      // The script ends with the app.
      {"quit",
       "wait 1\nclick switch dnd\nstate app.running\nclick status\nrclick status\nmenu Quit\n"},
      {"relaunch", "wait 1\nstate switches.22\nsim os 11.7\nstate switches.22\n", "sim os 11.7"},
  };
}

// The lines about the app as the user sees it. What the world around it is differs by host
// and is each host's own: the simulated Mac's clock (`# 1 s later`), its displays, apps and
// sound devices, the desktop's tray and window manager; and the app's own lines (hidden).
std::vector<std::string> appLines(const std::string& output) {
  static const char* const kAbout[] = {
      "# > ",          "# popover",    "# switch",   "# menu",    "# alert", "# error",
      "# preferences", "# file panel", "# app quit", "# default", "{",       "[",
      "true",          "false",        "null",       "\""};
  std::vector<std::string> lines;
  std::istringstream stream(output);
  for (std::string line; std::getline(stream, line);) {
    for (const char* about : kAbout) {
      if (line.starts_with(about)) {
        lines.push_back(line);
        break;
      }
    }
  }
  return lines;
}

class BothPrograms : public ::testing::Test {
 protected:
  ToolOutcome run(const std::string& script, bool onDesktop, const fs::path& defaults) {
    const fs::path file = services_.folder() / "script";
    std::ofstream(file) << script;
    std::vector<std::string> command = {
        STAGECURTAIN_PROGRAM, "--script",    file.string(), "--defaults",
        defaults.string(),    "--app-lines", "hidden"};
    if (onDesktop) command.insert(command.begin() + 1, "--desktop");
    Environment environment = services_.environment();
    environment["DISPLAY"] = session_.display();
    return runTool(command, environment, std::chrono::seconds(60));
  }

  SessionServices services_;
  DesktopSession session_;
};

TEST_F(BothPrograms, PrintTheSameLinesForEachScenario) {
  if (!services_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  const fs::path simDefaults = services_.folder() / "sim.plist";
  const fs::path desktopDefaults = services_.folder() / "desktop.plist";
  for (const Scenario& scenario : scenarios()) {
    const ToolOutcome simulated = run(scenario.script, false, simDefaults);
    const ToolOutcome real = run(scenario.script, true, desktopDefaults);
    std::vector<std::string> expected = appLines(simulated.output);
    if (!scenario.desktopCannot.empty()) {
      auto command = std::find(expected.begin(), expected.end(), "# > " + scenario.desktopCannot);
      ASSERT_NE(command, expected.end()) << scenario.name;
      auto next = std::find_if(command + 1, expected.end(),
                               [](const std::string& line) { return line.starts_with("# > "); });
      command = expected.insert(expected.erase(command + 1, next),
                                "# error: there is no simulated Mac on the desktop");
    }
    EXPECT_EQ(real.status, scenario.desktopCannot.empty() ? simulated.status : 1)
        << scenario.name << "\n"
        << real.errors;
    EXPECT_EQ(appLines(real.output), expected) << scenario.name << "\non the simulated Mac:\n"
                                               << simulated.output << "\non the desktop:\n"
                                               << real.output;
  }
}

// The X server carries out ctrl+opt+F1…F12 itself (it switches to a text console): the desktop
// says so instead of pressing a key no app receives.
TEST_F(BothPrograms, TheDesktopSaysWhichKeysTheXServerKeeps) {
  const ToolOutcome real = run("key ctrl+opt+f5\n", true, services_.folder() / "desktop.plist");
  EXPECT_EQ(real.status, 1) << real.errors;
  EXPECT_THAT(real.output,
              ::testing::HasSubstr(
                  "# error: the X server keeps ctrl+opt+f5 for itself: no app receives it"));
}

}  // namespace
