#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "console/command_table.h"
#include "console/console_output.h"
#include "console/look_narrator.h"

// What a command of the desktop's console works with.
struct DesktopContext {
  ConsoleOutput& out;
  const BasicCommandTable<DesktopContext>& commands;
  std::chrono::steady_clock::time_point started;
  bool exitRequested = false;
};

struct DesktopConsoleSettings {
  // How long the app gets after each synthetic click or key press to take it in. A console
  // with no app to wait for (the fuzzer's, which runs lines against a bare X server) sets none.
  std::chrono::steady_clock::duration settleTime = std::chrono::milliseconds(300);
};

// The console's commands on the real desktop: they act through the X server as the user
// would (synthetic clicks and key presses where things are on screen) and read back what is
// really there.
class DesktopConsole {
 public:
  using Settings = DesktopConsoleSettings;

  explicit DesktopConsole(std::ostream& out, Settings settings = {});

  // Runs one line; false when the command failed. Sets done() on `exit`.
  bool run(const std::string& line);
  bool done() const { return done_; }

 private:
  // Says what a person would have seen change since it last said.
  void tellChanges();

  ConsoleOutput out_;
  BasicCommandTable<DesktopContext> commands_;
  // When the app started, as `state` counts its time.
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  LookNarrator narrator_;
  int running_ = 0;  // commands in progress, one inside another's modal loop
  bool done_ = false;
};
