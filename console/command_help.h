#pragma once

#include <string>
#include <vector>

#include "console/command_table.h"

struct CommandHelp {
  const std::string& syntax;
  const std::string& help;
};

// The help lines of the commands (by NAMES, with their help) whose names begin with `words`
// (all of them for none), without the console's "# "; a CommandError when no command begins so.
std::vector<std::string> helpFor(const std::vector<Words>& names,
                                 const std::vector<CommandHelp>& helps, const Words& words);

template <class Context>
std::vector<std::string> helpFor(const BasicCommandTable<Context>& table, const Words& words) {
  std::vector<CommandHelp> helps;
  for (const auto& command : table.commands()) helps.push_back({command.syntax, command.help});
  return helpFor(table.names(), helps, words);
}
