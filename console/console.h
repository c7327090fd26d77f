#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/command_table.h"
#include "console/console_output.h"
#include "console/host_driver.h"
#include "console/program_options.h"
#include "console/word_completion.h"

// The console a person or a script uses the app through, on either host: it runs one command
// line at a time and then tells, in words, what happened, in the order it happened.
class Console {
 public:
  struct Settings {
    // Each command line printed (as "# > LINE") before what it does.
    bool echo = false;
    // `state` as indented JSON.
    bool pretty = false;
    AppLines appLines = AppLines::plain;
  };
  Console(HostDriver& host, std::ostream& out, Settings settings);

  // Launches the app, as the system does at login, and tells what appeared.
  void start();
  // Runs one input line: a command, a comment or nothing. False once `exit` was given or the
  // app quit where it cannot be launched again (the script ends there).
  bool execute(std::string_view line);
  // Time passes on its own (real time). What happened meanwhile is given back for tell(), so
  // that a prompt can make room for it first.
  using Happenings = std::vector<HostDriver::Happening>;
  Happenings letTimePass(double seconds);
  // What the host noted since it was last asked.
  Happenings takeWhatHappened() { return host_.takeWhatHappened(); }
  void tell(const Happenings& happenings);
  // Seconds until the host's next task is due; nothing when none is scheduled.
  std::optional<double> secondsUntilSomethingIsDue() const {
    return host_.secondsUntilSomethingIsDue();
  }
  // What the word being typed can become (`before` is the line up to it).
  WordCompletions complete(std::string_view before, std::string_view partial) const;
  // 0 when every command succeeded, 1 otherwise.
  int exitStatus() const { return anyFailed_ ? 1 : 0; }
  // The app quit and this host cannot launch it again: no command has anything left to act on.
  bool over() const { return !host_.canRelaunch() && !host_.appRunning(); }

 private:
  HostDriver& host_;
  ConsoleOutput out_;
  Settings settings_;
  CommandTable commands_;
  WordCompleter completer_;
  bool anyFailed_ = false;
};
