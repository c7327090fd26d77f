// The app's windows as a desktop user handles them, checked from outside with xprop and
// xwininfo: the preferences window has a title bar and a close button and opens centred on
// the monitor that holds the pointer; Escape and Control-W close it; its alerts and the file
// panel belong to it, modal and centred over it (an alert as its sheet, which keeps it from
// being closed), and answer Return and Escape.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/program_state.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr auto kAnswerTime = std::chrono::seconds(30);

struct Geometry {
  int x, y, width, height;
  int centreX() const { return x + width / 2; }
  int centreY() const { return y + height / 2; }
};

class TitledWindowsProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_);
    // Two monitors side by side; the status item is at the top right, on the second.
    session_.addMonitor("left", 0, 0, 640, 800);
    session_.addMonitor("right", 640, 0, 640, 800);
    program_ = std::make_unique<Conversation>(
        std::vector<std::string>{STAGECURTAIN_PROGRAM, "--desktop", "--defaults",
                                 (folder_ / "defaults.plist").string()},
        Environment{{"DISPLAY", session_.display()},
                    {"XDG_CONFIG_HOME", (folder_ / "config").string()},
                    {"HOME", folder_.string()}},
        folder_ / "errors.log");
  }
  void TearDown() override {
    if (program_) {
      const ToolOutcome ended = program_->finish(kAnswerTime);
      if (HasFailure()) ADD_FAILURE() << ended.output << ended.errors;
    }
    fs::remove_all(folder_);
  }

  // Sends the commands, then `state`: the state the program printed.
  nlohmann::json say(const std::string& commands) {
    const std::string answer = sayThenState(*program_, commands, kAnswerTime);
    if (answer.empty()) return {};
    said_ += answer;
    return lastState(answer);
  }

  std::string tool(const std::vector<std::string>& command) {
    return runTool(command, {{"DISPLAY", session_.display()}}).output;
  }
  // The window of that title's id ("0x…"), as xwininfo finds it.
  std::string windowNamed(const std::string& title) {
    const std::string shown = tool({"xwininfo", "-name", title});
    const auto id = shown.find("Window id: ");
    if (id == std::string::npos) return "";
    const auto start = id + 11;
    return shown.substr(start, shown.find(' ', start) - start);
  }
  Geometry geometry(const std::string& window) {
    const std::string shown = tool({"xwininfo", "-id", window});
    auto number = [&shown](const std::string& label) {
      return std::stoi(shown.substr(shown.find(label) + label.size()));
    };
    return {number("Absolute upper-left X:"), number("Absolute upper-left Y:"), number("Width:"),
            number("Height:")};
  }
  std::string property(const std::string& window, const std::string& name) {
    return tool({"xprop", "-id", window, name});
  }
  // The dialog of that title: belongs to the preferences window, modal, centred over it.
  void expectModalOverPreferences(const std::string& title) {
    const std::string dialog = windowNamed(title);
    ASSERT_FALSE(dialog.empty()) << title << " is not on screen";
    const std::string preferences = windowNamed("Preferences");
    EXPECT_THAT(property(dialog, "WM_TRANSIENT_FOR"), HasSubstr(preferences));
    EXPECT_THAT(property(dialog, "_NET_WM_STATE"), HasSubstr("_NET_WM_STATE_MODAL"));
    const Geometry over = geometry(preferences);
    const Geometry shown = geometry(dialog);
    EXPECT_NEAR(shown.centreX(), over.centreX(), 1);
    EXPECT_NEAR(shown.centreY(), over.centreY(), 1);
  }

  fs::path folder_ = fs::temp_directory_path() / ("titled-windows-" + std::to_string(::getpid()));
  DesktopSession session_;
  std::unique_ptr<Conversation> program_;
  std::string said_;
};

TEST_F(TitledWindowsProgram, ThePreferencesWindowIsTitledClosableAndCentredWhereThePointerIs) {
  say("wait 1\nclick status\n");
  auto state = say("rclick status\nmenu Preferences\nwait 0.5\n");
  ASSERT_EQ(state["keyWindow"], "Preferences");
  const std::string window = windowNamed("Preferences");
  ASSERT_FALSE(window.empty());
  EXPECT_THAT(property(window, "WM_PROTOCOLS"), HasSubstr("WM_DELETE_WINDOW"));
  EXPECT_THAT(property(window, "_NET_WM_NAME"), HasSubstr("\"Preferences\""));
  // The window manager gave it a frame with a title bar.
  EXPECT_THAT(property(window, "_NET_FRAME_EXTENTS"),
              ::testing::ContainsRegex("= [0-9]+, [0-9]+, [1-9]"));
  // The menu was clicked on the right monitor: the window is in the middle of that one.
  const Geometry shown = geometry(window);
  EXPECT_NEAR(shown.centreX(), 640 + 320, 1);
  EXPECT_NEAR(shown.centreY(), 400, 1);

  state = say("key escape\nwait 0.3\n");
  EXPECT_FALSE(state["preferences"]["shown"].get<bool>()) << said_;
  state = say("rclick status\nmenu Preferences\nwait 0.5\nkey ctrl+w\nwait 0.3\n");
  EXPECT_FALSE(state["preferences"]["shown"].get<bool>()) << said_;
}

TEST_F(TitledWindowsProgram, AlertsAndTheFilePanelAreModalForThePreferencesWindow) {
  say("wait 1\nclick status\nrclick status\nmenu Preferences\nwait 0.5\npref record toggle\n");
  // Command-C is the system's own: the refusal is an alert on the preferences window.
  auto state = say("key cmd+c\nwait 0.5\n");
  ASSERT_EQ(state["alerts"].size(), 1u) << said_;
  EXPECT_EQ(state["alerts"][0]["sheet"], true);
  expectModalOverPreferences("Alert");
  // Its window cannot be closed while the sheet is up, and takes no click.
  state = say("pref close\n");
  EXPECT_TRUE(state["preferences"]["shown"].get<bool>()) << said_;
  ASSERT_EQ(state["alerts"].size(), 1u) << said_;
  const bool launchAtLogin = state["preferences"]["launchAtLogin"].get<bool>();
  state = say("pref login\n");
  EXPECT_EQ(state["preferences"]["launchAtLogin"].get<bool>(), launchAtLogin);
  state = say("key escape\nwait 0.3\n");
  EXPECT_TRUE(state["alerts"].empty()) << said_;
  // The capture goes on: the next refusal is answered with Return.
  state = say("key cmd+c\nwait 0.5\n");
  ASSERT_EQ(state["alerts"].size(), 1u) << said_;
  state = say("key Return\nwait 0.3\n");
  EXPECT_TRUE(state["alerts"].empty()) << said_;

  state = say("pref wallpaper\nwait 0.5\n");
  ASSERT_FALSE(state["openPanel"].is_null()) << said_;
  expectModalOverPreferences("Please select an image");
  state = say("key escape\nwait 0.3\n");
  EXPECT_TRUE(state["openPanel"].is_null() || state["openPanel"]["shown"] == false) << said_;
}

}  // namespace
