#pragma once

#include <optional>
#include <string>
#include <vector>

// The Exec line of a desktop entry: the command a launcher runs for it.

namespace desktop::services {

// The Exec value that runs exactly COMMAND: every argument in double quotes with the
// characters that mean something inside them escaped, so that no path or argument can add to
// or change the command.
std::string execLineOf(const std::vector<std::string>& command);

// The command that an Exec value runs, without the field codes a launcher fills in (%f, %U,
// ...); nothing when the value cannot be split into arguments.
std::optional<std::vector<std::string>> commandOf(const std::string& execLine);

}  // namespace desktop::services
