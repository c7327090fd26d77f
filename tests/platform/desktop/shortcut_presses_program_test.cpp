// Every press of the recorded presentation shortcut reaches `stagecurtain --desktop`, typed
// on the X server's keyboard (XTest) while the preferences window has the focus and other
// apps' windows come and go: twenty presses, at short and long intervals, turn presentation
// mode on and off twenty times.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "common/settings_keys.h"
#include "platform/carbon_keys.h"
#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "platform/foundation/defaults_store.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/program_state.h"
#include "tests/support/session_services.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kAnswerTime = std::chrono::seconds(30);
constexpr int kPresses = 20;
// Between presses, in turn: quicker than the app's work for a press, and slower.
constexpr std::chrono::milliseconds kIntervals[] = {
    std::chrono::milliseconds(50), std::chrono::milliseconds(300), std::chrono::milliseconds(1000)};

struct EffectSet {
  const char* name;
  std::vector<const char*> keys;
  friend void PrintTo(const EffectSet& set, std::ostream* out) { *out << set.name; }
};

class ShortcutPressesProgram : public ::testing::TestWithParam<EffectSet> {
 protected:
  void SetUp() override {
    if (!services_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
    model::DefaultsStore store(defaults_.string());
    store.set(kuserdefault_ToggleAppShortcut, mac::Value("p"));
    store.set(
        kuserdefault_ToggleAppFlag,
        mac::Value(mac::Value::Array{mac::Value(std::int64_t{12}), mac::Value(std::int64_t{11})}));
    store.set("kUserdeaultsLaunchAtLogin", mac::Value(false));
    for (const char* key : GetParam().keys) store.set(key, mac::Value(true));
    store.set("kUserdefaultsSelectedWallpaper",
              mac::Value((fs::path(STAGECURTAIN_PROGRAM).parent_path().parent_path() /
                          "Resources/desktop-pictures/dusk.png")
                             .string()));
    desktop_.startClient({"xterm", "-geometry", "60x10+400+300"});
    desktop_.startClient({"xclock", "-geometry", "120x120+900+500"});
    keyboard_ = x11::openConnection(desktop_.display().c_str());
    ASSERT_TRUE(keyboard_);
  }

  void TearDown() override {
    if (!program_ || !HasFailure()) return;
    const ToolOutcome ended = program_->finish(kAnswerTime);
    ADD_FAILURE() << "the program wrote:\n"
                  << ended.output << "\nand on standard error:\n"
                  << ended.errors;
  }

  void start() {
    program_ = std::make_unique<Conversation>(
        std::vector<std::string>{STAGECURTAIN_PROGRAM, "--desktop", "--defaults",
                                 defaults_.string()},
        Environment{{"DISPLAY", desktop_.display()}}, services_.folder() / "program.log");
  }
  // Sends the commands and then `state`: what the program answered, up to the state's line.
  std::string say(const std::string& commands) {
    const std::string answer = sayThenState(*program_, commands, kAnswerTime);
    return answer.empty() ? answer : "\n" + answer;
  }
  // Waits until the app has written a "Pressed at" line for each press so far.
  void waitForPresses(int count) {
    if (count <= heard_) return;
    auto answer = program_->exchange(
        "",
        [&](const std::string& line) {
          return line.starts_with("Pressed at ") && ++heard_ >= count;
        },
        kAnswerTime);
    ASSERT_TRUE(answer) << heard_ << " of " << count << " presses reached the app";
  }
  bool presentationOn() {
    const std::string answer = say("");
    const auto state = nlohmann::json::parse(answer.substr(answer.rfind("\n{\"") + 1));
    return state["switches"]["99"].get<bool>();
  }
  void press() {
    ASSERT_TRUE(
        x11::typeKeyCombination(*keyboard_, mac::kVK_ANSI_P, mac::controlKey | mac::cmdKey));
  }

  DesktopSession desktop_;
  SessionServices services_;
  fs::path defaults_ = services_.folder() / "defaults.plist";
  std::unique_ptr<x11::Connection> keyboard_;
  std::unique_ptr<Conversation> program_;
  int heard_ = 0;
};

TEST_P(ShortcutPressesProgram, EveryPressTurnsPresentationModeOverWhereverTheFocusIs) {
  start();
  // The first press after launch, with the popover that opens by itself.
  say("wait 1\n");
  press();
  waitForPresses(1);
  EXPECT_TRUE(presentationOn());
  // Then with the focus in the app's own preferences window.
  say("rclick status\nmenu Preferences\nwait 0.5\n");
  for (int pressed = 1; pressed < kPresses; ++pressed) {
    press();
    std::this_thread::sleep_for(kIntervals[pressed % std::size(kIntervals)]);
    if (pressed == kPresses / 2) {
      waitForPresses(pressed + 1);
      EXPECT_EQ(presentationOn(), (pressed + 1) % 2 == 1) << "after " << pressed + 1 << " presses";
    }
  }
  waitForPresses(kPresses);
  EXPECT_FALSE(presentationOn());
  const ToolOutcome ended = program_->finish(kAnswerTime);
  program_.reset();
  EXPECT_EQ(ended.status, 0) << ended.output << ended.errors;
}

INSTANTIATE_TEST_SUITE_P(
    EachEffect, ShortcutPressesProgram,
    ::testing::Values(EffectSet{"none", {}}, EffectSet{"cover", {kUserdefaultsToggleDesktopIcons}},
                      EffectSet{"dnd", {kUserdefaultsToggleDnd}},
                      EffectSet{"hide", {kUserdefaultsToggleHideActiveApps}},
                      EffectSet{"speaker", {kUserdefaultsToggleSpeakerOff}},
                      EffectSet{"wallpaper", {kUserdefaultsToggleWallpaper}},
                      EffectSet{"all",
                                {kUserdefaultsToggleDesktopIcons, kUserdefaultsToggleDnd,
                                 kUserdefaultsToggleHideActiveApps, kUserdefaultsToggleSpeakerOff,
                                 kUserdefaultsToggleWallpaper}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
