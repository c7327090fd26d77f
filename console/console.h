#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/sim/change_narrator.h"
#include "console/command_table.h"
#include "console/console_output.h"
#include "console/program_options.h"
#include "console/word_completion.h"

namespace sim {
class World;
}

// The console a person or a script uses the simulated Mac through: it runs one command line at
// a time and then tells, in words, what changed on the simulated screen.
class Console {
 public:
  struct Settings {
    // Each command line printed (as "# > LINE") before what it does.
    bool echo = false;
    // `state` as indented JSON.
    bool pretty = false;
    // `screenshot` shows animations finished (time stands still between commands).
    bool settledScreenshots = false;
    AppLines appLines = AppLines::plain;
  };
  Console(sim::World& world, std::ostream& out, Settings settings);

  // Launches the app, as the system does at login, and tells what appeared.
  void start();
  // Runs one input line: a command, a comment or nothing. False once `exit` was given.
  bool execute(std::string_view line);
  // Time passes on its own (real time). What the app wrote and the words for what changed
  // meanwhile are given back for tell(), so that a prompt can make room for them first.
  struct TimePassed {
    std::vector<std::string> appLines;
    std::vector<std::string> changes;
    bool anythingToShow() const { return !appLines.empty() || !changes.empty(); }
  };
  TimePassed letTimePass(double seconds);
  // Simulated seconds until the app's next task is due; nothing when none is scheduled.
  std::optional<double> secondsUntilSomethingIsDue() const;
  void tell(const TimePassed& passed);
  // What the word being typed can become (`before` is the line up to it).
  WordCompletions complete(std::string_view before, std::string_view partial) const;
  // 0 when every command succeeded, 1 otherwise.
  int exitStatus() const { return anyFailed_ ? 1 : 0; }

 private:
  // Prints the app's lines, as the settings ask.
  void showAppLines(const std::vector<std::string>& lines);
  void tell(const std::vector<std::string>& changes);
  // Lets go of the system's records of what it did: the state tells what changed.
  void forgetSystemRecords();
  // A change of the user defaults that did not reach their file fails whatever caused it: the
  // line to tell, once.
  std::optional<std::string> unsavedDefaults();
  void reportUnsavedDefaults();

  sim::World& world_;
  ConsoleOutput out_;
  Settings settings_;
  CommandTable commands_;
  WordCompleter completer_;
  ChangeNarrator narrator_;
  bool anyFailed_ = false;
};
