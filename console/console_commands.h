#pragma once

#include "console/command_table.h"

// Every command of the console, with its syntax and help.
void registerConsoleCommands(CommandTable& table);

// The help lines of the commands whose names begin with `words` (all of them for none), without
// the console's "# "; a CommandError when no command begins so.
std::vector<std::string> helpFor(const CommandTable& table, const Words& words);
