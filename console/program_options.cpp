/*
 * Turns the command line into ProgramOptions, trying each argument first as a flag that stands
 * alone and then as an option that takes the next argument as its value. Parsing stops at the
 * first fault and hands it back as text without printing. readProgramOptions wraps the parsing for
 * a whole command line: it adds the look at the defaults file and prints faults on standard error.
 * Help and version are only recorded here; acting on them is left to the caller.
 */
#include "console/program_options.h"

#include <sys/stat.h>
#include <iostream>
#include <string_view>

#include "console/program_version.h"

namespace {

// The names must match exactly, case included; no value tells the parser to report the mode as a
// fault.
std::optional<AppLines> appLinesNamed(std::string_view name) {
  if (name == "plain") return AppLines::plain;
  if (name == "marked") return AppLines::marked;
  if (name == "hidden") return AppLines::hidden;
  return std::nullopt;
}

// An option that stands alone; false when `argument` is none of them.
bool setFlag(std::string_view argument, ProgramOptions& options) {
  if (argument == "--realtime") {
    options.realtime = true;
  } else if (argument == "--desktop") {
    options.desktop = true;
  } else if (argument == "--pretty") {
    options.pretty = true;
  } else if (argument == "--echo") {
    // `echo` has three states: these two flags set it, the later one winning, and with neither it
    // stays empty so that the default can depend on where the commands come from.
    options.echo = true;
  } else if (argument == "--no-echo") {
    options.echo = false;
  } else if (argument == "--help" || argument == "-h") {
    options.help = true;
  } else if (argument == "--version") {
    options.version = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// A repeated option overwrites the earlier one: `--script a --script b` reads b. On a fault the
// options gathered so far are dropped, so a caller gets either a full set or an error.
ParsedOptions parseProgramOptions(std::span<const char* const> arguments) {
  ProgramOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (setFlag(argument, options)) continue;
    const bool takesFile =
        argument == "--world" || argument == "--defaults" || argument == "--script";
    // Tested before the value is looked for, so an unknown option at the very end is called
    // unknown and not short of a value.
    if (!takesFile && argument != "--app-lines") {
      return {std::nullopt, "unknown option " + std::string(argument)};
    }
    // Guards the read of the next argument below. With `--pretty --world`, i is 1 and the size 2,
    // so the answer is "--world needs a FILE".
    if (i + 1 == arguments.size()) {
      return {std::nullopt,
              std::string(argument) + (takesFile ? " needs a FILE" : " needs a MODE")};
    }
    // Moves i past the value, so that the loop does not take it for an option. The value is used
    // as it stands, even when it begins with dashes.
    const std::string value = arguments[++i];
    if (argument == "--world") options.worldFile = value;
    if (argument == "--defaults") options.defaultsFile = value;
    if (argument == "--script") options.scriptFile = value;
    if (argument == "--app-lines") {
      const auto mode = appLinesNamed(value);
      if (!mode) return {std::nullopt, "--app-lines is plain, marked or hidden, not " + value};
      options.appLines = *mode;
    }
  }
  return {options, ""};
}

std::optional<std::string> defaultsFileFault(const std::string& path) {
  // Only looked at, never opened: a FIFO would block a reader, a folder would be moved aside.
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file passes. The empty path of a command
  // line without --defaults passes too, because stat fails on it.
  if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return std::nullopt;
  return "--defaults " + path + " is not a regular file";
}

std::optional<ProgramOptions> readProgramOptions(int argc, char** argv) {
  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  ParsedOptions parsed = parseProgramOptions(arguments.subspan(argc > 0 ? 1 : 0));
  if (!parsed.options) {
    std::cerr << "stagecurtain: " << parsed.error << "\n" << usageText();
    return std::nullopt;
  }
  if (auto fault = defaultsFileFault(parsed.options->defaultsFile)) {
    std::cerr << "stagecurtain: " << *fault << "\n";
    return std::nullopt;
  }
  // The move is needed to avoid a copy: a member of a local variable is not moved from implicitly
  // on return.
  return std::move(parsed.options);
}

// Ends with a line break, so callers print it as it is. The text is written by hand: a change to
// the flags or modes parsed above has to be made here too.
std::string usageText() {
  return "Usage: stagecurtain [OPTION]...\n\n"
         "Runs the Stagecurtain menu-bar app on a simulated Mac and takes commands from the\n"
         "terminal, a script or standard input.\n"
         "\n"
         "Options:\n"
         "  --world FILE       the simulated Mac, as JSON (default: a MacBook on macOS 14)\n"
         "  --defaults FILE    the app's user defaults file (default: the configuration folder)\n"
         "  --script FILE      read the commands from FILE (default: the terminal or standard\n"
         "                     input)\n"
         "  --realtime         simulated time follows real time between commands\n"
         "  --desktop          run the app on the real desktop of $DISPLAY instead\n"
         "  --pretty           state prints indented JSON over several lines\n"
         "  --echo, --no-echo  print each command (as \"# > COMMAND\") before its output; on by\n"
         "                     default when the commands do not come from a terminal\n"
         "  --app-lines MODE   the app's own output lines: plain (as the app writes them, the\n"
         "                     default), marked (each behind \"app: \") or hidden\n"
         "  --version          the program's version\n"
         "  --help             this text\n"
         "\n"
         "Type help at the prompt for the commands. The user defaults and the command history\n"
         "live in $XDG_CONFIG_HOME/stagecurtain (default ~/.config/stagecurtain).\n"
         "\n"
         "Exit status: 0 when every command succeeded, 1 otherwise, 2 when the program could\n"
         "not start (a bad option, world file or script).\n";
}

std::string versionText() {
  return std::string("stagecurtain ") + kProgramVersion + "\n";
}
