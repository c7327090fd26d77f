#pragma once

#include "console/command_help.h"
#include "console/command_table.h"

// Every command of the console, with its syntax and help.
void registerConsoleCommands(CommandTable& table);
