// The desktop console tells what the user's own clicks did as they happen, in click order,
// with no command typed: the clicks come from another client of the X server, as the user's
// mouse does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "tests/console/desktop/desktop_console_test.h"

namespace {

namespace fs = std::filesystem;

class DesktopConsoleUserClicks : public DesktopConsoleTest {};

TEST_F(DesktopConsoleUserClicks, AreToldAsTheyHappenInTheirOrder) {
  auto answer = program_->exchange(
      "wait 1\nstate statusItem.frame\n",
      [](const std::string& line) { return line.starts_with("["); }, kAnswerTime);
  ASSERT_TRUE(answer);
  ASSERT_THAT(*answer, ::testing::HasSubstr("# popover opened"));
  const auto frame = nlohmann::json::parse(answer->substr(answer->rfind('[')));
  // The state's frames are a Mac's: y up from the bottom of the 800-point screen.
  const x11::Point icon{frame[0].get<double>() + frame[2].get<double>() / 2,
                        800 - (frame[1].get<double>() + frame[3].get<double>() / 2)};

  auto mouse = x11::openConnection(session_.display().c_str());
  ASSERT_TRUE(mouse);
  ASSERT_TRUE(x11::clickAt(*mouse, icon, x11::MouseButton::Left));
  x11::sync(*mouse);
  auto closed = program_->exchange(
      "", [](const std::string& line) { return line.starts_with("# popover"); }, kAnswerTime);
  ASSERT_TRUE(closed) << "the click was not told before a command";
  EXPECT_THAT(*closed, ::testing::HasSubstr("# popover closed"));

  ASSERT_TRUE(x11::clickAt(*mouse, icon, x11::MouseButton::Right));
  x11::sync(*mouse);
  auto menu = program_->exchange(
      "", [](const std::string& line) { return line.starts_with("# menu"); }, kAnswerTime);
  ASSERT_TRUE(menu);
  EXPECT_THAT(*menu, ::testing::HasSubstr("# menu shown: Preferences, Check for Updates, Quit"));
  EXPECT_THAT(*menu, ::testing::Not(::testing::HasSubstr("popover")));
}

}  // namespace
