#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/command_table.h"
#include "console/console_output.h"

namespace sim {
class World;
}

// The console a person or a script uses the simulated Mac through: it runs one command line at
// a time and then tells, in words, what changed on the simulated screen.
class Console {
 public:
  Console(sim::World& world, std::ostream& out);

  // Launches the app, as the system does at login, and tells what appeared.
  void start();
  // Runs one input line: a command, a comment or nothing. False once `exit` was given.
  bool execute(std::string_view line);
  // Time passes on its own (real time). The app's lines are out at once; the words for what
  // changed meanwhile are given back for tell(), so that a prompt can make room for them first.
  struct TimePassed {
    bool appWrote = false;
    std::vector<std::string> changes;
    bool anythingToShow() const { return appWrote || !changes.empty(); }
  };
  TimePassed letTimePass(double seconds);
  void tell(const std::vector<std::string>& changes);
  // 0 when every command succeeded, 1 otherwise.
  int exitStatus() const { return anyFailed_ ? 1 : 0; }

 private:
  // Lets go of the app's lines and the system's record of what it did, once they are out.
  void forgetWhatWasShown();
  void forgetSystemRecords();
  // What changed since it last looked.
  std::vector<std::string> changesSinceShown();
  // A change of the user defaults that did not reach their file fails whatever caused it: the
  // line to tell, once.
  std::optional<std::string> unsavedDefaults();
  void reportUnsavedDefaults();

  sim::World& world_;
  ConsoleOutput out_;
  CommandTable commands_;
  nlohmann::json shownState_;
  bool anyFailed_ = false;
};
