#include "console/program_options.h"

#include <string_view>

ParsedOptions parseProgramOptions(std::span<const char* const> arguments) {
  ProgramOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--realtime") {
      options.realtime = true;
      continue;
    }
    if (argument == "--desktop") {
      options.desktop = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    const bool takesFile =
        argument == "--world" || argument == "--defaults" || argument == "--script";
    if (!takesFile) return {std::nullopt, "unknown option " + std::string(argument)};
    if (i + 1 == arguments.size()) return {std::nullopt, std::string(argument) + " needs a FILE"};
    const std::string file = arguments[++i];
    if (argument == "--world") options.worldFile = file;
    if (argument == "--defaults") options.defaultsFile = file;
    if (argument == "--script") options.scriptFile = file;
  }
  return {options, ""};
}

std::string usageText() {
  return "usage: stagecurtain [--world FILE] [--defaults FILE] [--script FILE] [--realtime]\n"
         "                    [--desktop]\n"
         "  --world FILE     the simulated Mac, as JSON (default: a MacBook on macOS 14)\n"
         "  --defaults FILE  the app's user defaults file (default: the configuration folder)\n"
         "  --script FILE    read the commands from FILE (default: standard input)\n"
         "  --realtime       simulated time follows real time between commands\n"
         "  --desktop        run the app on the real desktop of $DISPLAY\n"
         "  --help           this text\n"
         "Type help at the prompt for the commands.\n";
}
