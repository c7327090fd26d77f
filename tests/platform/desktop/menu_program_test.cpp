// The status item's menu of `stagecurtain --desktop` highlights the item under the pointer,
// moved there on the X server as the user's mouse would.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"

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
    auto answer = program.exchange(
        commands + "state\n", [](const std::string& line) { return line.starts_with("{\""); },
        kAnswerTime);
    EXPECT_TRUE(answer);
    std::string said = "\n" + answer.value_or("{}\n");
    said.pop_back();  // the state line's end
    return nlohmann::json::parse(said.substr(said.rfind('\n') + 1));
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

}  // namespace
