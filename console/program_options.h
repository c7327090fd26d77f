#pragma once

#include <optional>
#include <span>
#include <string>

// The command line of the `stagecurtain` program.
struct ProgramOptions {
  std::optional<std::string> worldFile;
  // Empty: the user's configuration folder.
  std::string defaultsFile;
  std::optional<std::string> scriptFile;
  bool realtime = false;
  // The real Linux desktop of $DISPLAY instead of the simulated Mac.
  bool desktop = false;
  bool help = false;
};

struct ParsedOptions {
  std::optional<ProgramOptions> options;
  std::string error;  // when there are none
};

// The options among `arguments` (without the program's name).
ParsedOptions parseProgramOptions(std::span<const char* const> arguments);

// How to start the program, for --help and after a bad option.
std::string usageText();
