// The popover of `stagecurtain --desktop` takes the keyboard once clicked: real key presses
// through XTest move between its switches and flip the focused one, as a click would.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/carbon_keys.h"
#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/program_state.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kAnswerTime = std::chrono::seconds(30);

TEST(PopoverKeyboardProgram, TabTabSpaceFlipsTheSecondSwitchWithItsEffect) {
  DesktopSession session;
  const fs::path folder =
      fs::temp_directory_path() / ("popover-keys-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  Conversation program(
      {STAGECURTAIN_PROGRAM, "--desktop", "--defaults", (folder / "defaults.plist").string()},
      {{"DISPLAY", session.display()}, {"XDG_CONFIG_HOME", (folder / "config").string()}},
      folder / "errors.log");
  std::string said;
  auto state = [&](const std::string& commands) {
    const std::string answer = sayThenState(program, commands, kAnswerTime);
    said += answer;
    return lastState(answer);
  };
  auto keyboard = x11::openConnection(session.display().c_str());
  ASSERT_TRUE(keyboard);
  auto type = [&](std::uint32_t key, std::uint32_t modifiers = 0) {
    ASSERT_TRUE(x11::typeKeyCombination(*keyboard, key, modifiers));
    x11::sync(*keyboard);
  };

  // The click on the master switch starts presentation mode and gives the popover the keyboard.
  auto shown = state("wait 1\nclick switch presentation\nwait 0.5\n");
  ASSERT_EQ(shown["switches"]["99"], true) << said;
  ASSERT_TRUE(shown["coverWindows"].empty()) << said;

  type(mac::kVK_Tab);
  type(mac::kVK_Tab);
  type(mac::kVK_Space);
  shown = state("wait 1\n");
  EXPECT_EQ(shown["switches"]["11"], true) << said;
  EXPECT_EQ(shown["switches"]["22"], false) << said;
  EXPECT_FALSE(shown["coverWindows"].empty()) << said;
  EXPECT_EQ(shown["popover"]["shown"], true) << said;

  // Shift-Tab goes back to the master switch; Space ends presentation mode; Escape closes.
  type(mac::kVK_Tab, mac::shiftKey);
  type(mac::kVK_Space);
  shown = state("wait 1\n");
  EXPECT_EQ(shown["switches"]["99"], false) << said;
  EXPECT_TRUE(shown["coverWindows"].empty()) << said;
  type(mac::kVK_Escape);
  EXPECT_EQ(state("wait 0.5\n")["popover"]["shown"], false) << said;

  program.finish(kAnswerTime);
  fs::remove_all(folder);
}

}  // namespace
