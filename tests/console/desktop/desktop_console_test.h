#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/session_services.h"

// The desktop program's console on a desktop of its own (Xvfb, window manager, tray) with a
// private session bus and settings, talked to line by line.
class DesktopConsoleTest : public ::testing::Test {
 protected:
  static constexpr auto kAnswerTime = std::chrono::seconds(20);

  void SetUp() override {
    if (!services_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
    Environment environment = services_.environment();
    environment["DISPLAY"] = session_.display();
    program_ = std::make_unique<Conversation>(
        std::vector<std::string>{STAGECURTAIN_PROGRAM, "--desktop", "--defaults",
                                 (services_.folder() / "defaults.plist").string()},
        environment, services_.folder() / "program.log");
  }

  SessionServices services_;
  DesktopSession session_;
  std::unique_ptr<Conversation> program_;
};
