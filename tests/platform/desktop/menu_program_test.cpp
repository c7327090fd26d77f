// The status item's menu of `stagecurtain --desktop` highlights the item under the pointer,
// moved there on the X server as the user's mouse would, and takes the keyboard: Up and Down,
// Return, Escape; the app's shortcut still works while it is open.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "common/settings_keys.h"
#include "platform/carbon_keys.h"
#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "platform/foundation/defaults_store.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/program_state.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kAnswerTime = std::chrono::seconds(30);
// The menu's rows, as it lays them out under the point it opens at.
constexpr double kFirstRow = 4, kRowHeight = 24;

TEST(MenuProgram, TheItemUnderThePointerIsHighlighted) {
  DesktopSession session;
  const fs::path folder = fs::temp_directory_path() / ("menu-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  Conversation program(
      {STAGECURTAIN_PROGRAM, "--desktop", "--defaults", (folder / "defaults.plist").string()},
      {{"DISPLAY", session.display()}, {"XDG_CONFIG_HOME", (folder / "config").string()}},
      folder / "errors.log");
  auto state = [&](const std::string& commands) {
    return lastState(sayThenState(program, commands, kAnswerTime));
  };
  auto shown = state("wait 1\nclick status\nrclick status\n");
  ASSERT_FALSE(shown["menu"].is_null());
  EXPECT_TRUE(shown["menu"]["highlighted"].is_null());
  // The menu opened under the middle of the status item (Mac coordinates in the state).
  const auto item = shown["statusItem"]["frame"];
  const double clickX = std::floor(item[0].get<double>() + item[2].get<double>() / 2);
  const double clickY = std::floor(800 - item[1].get<double>() - item[3].get<double>() / 2);
  auto pointer = x11::openConnection(session.display().c_str());
  ASSERT_TRUE(pointer);
  for (int row : {1, 2, 0}) {
    ASSERT_TRUE(
        x11::movePointer(*pointer, {clickX - 100, clickY + kFirstRow + kRowHeight * (row + 0.5)}));
    x11::sync(*pointer);
    shown = state("wait 0.2\n");
    EXPECT_EQ(shown["menu"]["highlighted"], shown["menu"]["items"][row]) << "row " << row;
  }
  state("menu close\n");
  program.finish(kAnswerTime);
  fs::remove_all(folder);
}

TEST(MenuProgram, TakesTheKeyboardWhileTheShortcutStillWorks) {
  DesktopSession session;
  const fs::path folder = fs::temp_directory_path() / ("menu-keys-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    model::DefaultsStore store((folder / "defaults.plist").string());
    store.set(kuserdefault_ToggleAppShortcut, mac::Value("p"));
    store.set(
        kuserdefault_ToggleAppFlag,
        mac::Value(mac::Value::Array{mac::Value(std::int64_t{12}), mac::Value(std::int64_t{11})}));
  }
  Conversation program(
      {STAGECURTAIN_PROGRAM, "--desktop", "--defaults", (folder / "defaults.plist").string()},
      {{"DISPLAY", session.display()}, {"XDG_CONFIG_HOME", (folder / "config").string()}},
      folder / "errors.log");
  std::string said;
  auto state = [&](const std::string& commands) {
    auto answer = program.exchange(
        commands + "state\n", [](const std::string& line) { return line.starts_with("{\""); },
        kAnswerTime);
    EXPECT_TRUE(answer);
    std::string text = "\n" + answer.value_or("{}\n");
    said += text;
    text.pop_back();  // the state line's end
    return nlohmann::json::parse(text.substr(text.rfind('\n') + 1));
  };
  auto keyboard = x11::openConnection(session.display().c_str());
  ASSERT_TRUE(keyboard);
  auto type = [&](std::uint32_t key, std::uint32_t modifiers = 0) {
    ASSERT_TRUE(x11::typeKeyCombination(*keyboard, key, modifiers));
    x11::sync(*keyboard);
  };
  ASSERT_FALSE(state("wait 1\nclick status\nrclick status\n")["menu"].is_null());
  type(mac::kVK_DownArrow);
  type(mac::kVK_DownArrow);
  EXPECT_EQ(state("wait 0.2\n")["menu"]["highlighted"], "Check for Updates");
  type(mac::kVK_UpArrow);
  type(mac::kVK_UpArrow);
  EXPECT_EQ(state("wait 0.2\n")["menu"]["highlighted"], "Quit");
  // The presentation shortcut, pressed while the menu holds the keyboard.
  type(mac::kVK_ANSI_P, mac::controlKey | mac::cmdKey);
  auto shown = state("wait 0.3\n");
  EXPECT_EQ(shown["statusItem"]["image"], "logo-active-small") << said;
  EXPECT_FALSE(shown["menu"].is_null());
  type(mac::kVK_Escape);
  EXPECT_TRUE(state("wait 0.2\n")["menu"].is_null()) << said;
  // Return takes the highlighted item: Preferences.
  state("rclick status\n");
  type(mac::kVK_DownArrow);
  type(mac::kVK_Return);
  EXPECT_EQ(state("wait 0.5\n")["keyWindow"], "Preferences") << said;
  program.finish(kAnswerTime);
  fs::remove_all(folder);
}

}  // namespace
