#pragma once

#include <optional>
#include <span>
#include <string>

// What becomes of the app's own standard-output lines.
enum class AppLines {
  plain,   // exactly as the app writes them
  marked,  // each behind "app: ", for a person who tells them apart from the JSON of `state`
  hidden,  // not shown
};

// The command line of the `stagecurtain` program.
struct ProgramOptions {
  std::optional<std::string> worldFile;
  // Empty: the user's configuration folder.
  std::string defaultsFile;
  std::optional<std::string> scriptFile;
  bool realtime = false;
  // `state` as indented JSON over several lines.
  bool pretty = false;
  // Each command printed before its output; nothing given: on unless a person types them.
  std::optional<bool> echo;
  AppLines appLines = AppLines::plain;
  // The real Linux desktop of $DISPLAY instead of the simulated Mac.
  bool desktop = false;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  std::optional<ProgramOptions> options;
  std::string error;  // when there are none
};

// The options among `arguments` (without the program's name).
ParsedOptions parseProgramOptions(std::span<const char* const> arguments);

// Why the program cannot keep its defaults at `path`: something there that is not a regular
// file (a folder, a FIFO, a device). A path with nothing there yet is fine: the file is made.
std::optional<std::string> defaultsFileFault(const std::string& path);

// The options of the program's command line (ARGV[0] is its name); none, after the fault on
// standard error, when they cannot be understood (with how to start the program) or name a
// defaults file that cannot be one.
std::optional<ProgramOptions> readProgramOptions(int argc, char** argv);

// How to start the program, for --help and after a bad option.
std::string usageText();
// The answer to --version.
std::string versionText();
