// The desktop console tells what happens by itself as it happens, with no command typed: the
// popover opening at launch, and other applications launching, hiding, showing and quitting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/ewmh.h"
#include "tests/console/desktop/desktop_console_test.h"

namespace {

class DesktopConsoleWhileIdle : public DesktopConsoleTest {};

auto startingWith(const std::string& text) {
  return [text](const std::string& line) { return line.starts_with(text); };
}

TEST_F(DesktopConsoleWhileIdle, TellsThePopoverAndOtherAppsAsTheyHappen) {
  auto opened = program_->exchange("", startingWith("# popover opened"), kAnswerTime);
  ASSERT_TRUE(opened) << "the popover's opening at launch was not told before a command";

  const pid_t terminal = session_.startClient({"xterm"});
  auto launched = program_->exchange("", startingWith("# XTerm"), kAnswerTime);
  ASSERT_TRUE(launched);
  EXPECT_THAT(*launched, ::testing::EndsWith("# XTerm launched\n"));

  // The user minimises its window from elsewhere (the window manager's own button), and
  // brings it back.
  auto user = x11::openConnection(session_.display().c_str());
  ASSERT_TRUE(user);
  x11::WindowId window = 0;
  for (const x11::Client& client : x11::clientList(*user))
    if (client.className == "XTerm") window = client.window;
  ASSERT_NE(window, 0u);
  x11::minimiseWindow(*user, window);
  x11::sync(*user);
  auto hidden = program_->exchange("", startingWith("# XTerm"), kAnswerTime);
  ASSERT_TRUE(hidden);
  EXPECT_THAT(*hidden, ::testing::EndsWith("# XTerm hidden\n"));
  x11::restoreWindow(*user, window);
  x11::sync(*user);
  auto shown = program_->exchange("", startingWith("# XTerm"), kAnswerTime);
  ASSERT_TRUE(shown);
  EXPECT_THAT(*shown, ::testing::EndsWith("# XTerm shown\n"));

  session_.stopClient(terminal);
  auto quit = program_->exchange("", startingWith("# XTerm"), kAnswerTime);
  ASSERT_TRUE(quit);
  EXPECT_THAT(*quit, ::testing::EndsWith("# XTerm quit\n"));

  // Told once each: the first command's echo comes with nothing told again before it.
  auto answer = program_->exchange("state popover.shown\n", startingWith("true"), kAnswerTime);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, "# > state popover.shown\ntrue\n");
}

}  // namespace
