#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "console/console_output.h"

namespace sim {
class World;
}
class CommandTable;

using Words = std::vector<std::string>;

// What a command works with.
struct CommandContext {
  sim::World& world;
  ConsoleOutput& out;
  const CommandTable& commands;
  // `state` indented over several lines.
  bool pretty = false;
  bool exitRequested = false;
};

// How many arguments a command takes after its name.
struct Arity {
  std::size_t least = 0;
  std::size_t most = 0;
};
inline constexpr Arity exactly(std::size_t count) {
  return {count, count};
}
inline constexpr Arity between(std::size_t least, std::size_t most) {
  return {least, most};
}
inline constexpr Arity atLeast(std::size_t least) {
  return {least, std::numeric_limits<std::size_t>::max()};
}

struct Command {
  // As help shows it, e.g. "click switch S": the leading words in lower case are the command's
  // name, the rest describes its arguments.
  std::string syntax;
  std::string help;
  Arity arity;
  // Throws a CommandError when the command cannot run as given.
  std::function<void(CommandContext&, const Words& arguments)> run;
};

// The console's commands, found by their names.
class CommandTable {
 public:
  void add(Command command);

  struct Match {
    const Command* command = nullptr;
    Words arguments;
  };
  // The command whose name the words begin with (the longest such name), with the words that
  // follow it. A CommandError when no command has that name or the arguments are too many or
  // too few.
  Match find(const Words& words) const;

  const std::vector<Command>& commands() const { return commands_; }
  // The command names, in the order of `commands()`.
  const std::vector<Words>& names() const { return names_; }

 private:
  std::vector<Command> commands_;
  std::vector<Words> names_;
};
