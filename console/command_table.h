#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "console/console_output.h"

class HostDriver;
template <class Context>
class BasicCommandTable;
struct CommandContext;
using CommandTable = BasicCommandTable<CommandContext>;

using Words = std::vector<std::string>;

// What a command works with.
struct CommandContext {
  HostDriver& host;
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

template <class Context>
struct BasicCommand {
  // As help shows it, e.g. "click switch S": the leading words in lower case are the command's
  // name, the rest describes its arguments.
  std::string syntax;
  std::string help;
  Arity arity;
  // Throws a CommandError when the command cannot run as given.
  std::function<void(Context&, const Words& arguments)> run;
};

// The name of a command from its syntax; a logic_error when it has none or one of NAMES.
Words commandName(const std::string& syntax, const std::vector<Words>& names);
// Which of the commands with those NAMES and SYNTAXES the words call (the longest name they
// begin with): its index. A CommandError when none has that name.
std::size_t findCommandName(const std::vector<Words>& names,
                            const std::vector<std::string>& syntaxes, const Words& words);
// A CommandError when the arguments are too many or too few for the command of SYNTAX.
void checkArity(const std::string& syntax, Arity arity, const Words& arguments);

// The console's commands, found by their names.
template <class Context>
class BasicCommandTable {
 public:
  using Command = BasicCommand<Context>;

  void add(Command command) {
    names_.push_back(commandName(command.syntax, names_));
    syntaxes_.push_back(command.syntax);
    commands_.push_back(std::move(command));
  }

  struct Match {
    const Command* command = nullptr;
    Words arguments;
  };
  // The command whose name the words begin with (the longest such name), with the words that
  // follow it. A CommandError when no command has that name or the arguments are too many or
  // too few.
  Match find(const Words& words) const {
    const std::size_t found = findCommandName(names_, syntaxes_, words);
    const Command& command = commands_[found];
    Words arguments(words.begin() + static_cast<std::ptrdiff_t>(names_[found].size()), words.end());
    checkArity(command.syntax, command.arity, arguments);
    return {&command, std::move(arguments)};
  }

  const std::vector<Command>& commands() const { return commands_; }
  // The command names, in the order of `commands()`.
  const std::vector<Words>& names() const { return names_; }

 private:
  std::vector<Command> commands_;
  std::vector<Words> names_;
  std::vector<std::string> syntaxes_;
};

using Command = BasicCommand<CommandContext>;
