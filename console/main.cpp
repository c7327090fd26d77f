// stagecurtain: runs the app on the simulated Mac for a person or a script.

#include <unistd.h>
#include <iostream>
#include <memory>
#include <span>

#include "app/main.h"
#include "console/bundle_location.h"
#include "console/console.h"
#include "console/descriptor_input.h"
#include "console/program_options.h"
#include "console/session.h"
#include "console/terminal_input.h"
#include "console/world_file.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"

namespace {

// Kept apart from the 0 and 1 that runSession gives, so that a caller can tell a program that
// never started from a command that failed.
constexpr int kStartFailed = 2;

// A script file wins over the terminal, and the terminal over piped input. Only the script branch
// can give null, so `fault` matters for that branch alone.
std::unique_ptr<LineInput> openInput(const ProgramOptions& options, std::string& fault) {
  if (options.scriptFile) return DescriptorInput::openFile(*options.scriptFile, fault);
  if (isatty(STDIN_FILENO)) return std::make_unique<TerminalInput>("stagecurtain> ");
  return std::make_unique<DescriptorInput>(STDIN_FILENO);
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  // The program's name is skipped only when there is one: argc may be 0, and taking a subspan from
  // 1 of an empty span is undefined.
  const ParsedOptions parsed = parseProgramOptions(arguments.subspan(argc > 0 ? 1 : 0));
  if (!parsed.options) {
    std::cerr << "stagecurtain: " << parsed.error << "\n" << usageText();
    return kStartFailed;
  }
  const ProgramOptions& options = *parsed.options;
  // Answered before any file is read, so --help works even beside a world file that cannot be.
  if (options.help) {
    std::cout << usageText();
    return 0;
  }

  sim::WorldOptions worldOptions;
  std::string fault;
  if (options.worldFile) {
    auto description = readWorldFile(*options.worldFile, fault);
    if (!description) {
      std::cerr << "stagecurtain: " << fault << "\n";
      return kStartFailed;
    }
    worldOptions.world = std::move(*description);
  }
  // Opened before the world is built, so a script that cannot be opened ends the program with
  // nothing simulated yet.
  auto input = openInput(options, fault);
  if (!input) {
    std::cerr << "stagecurtain: " << fault << "\n";
    return kStartFailed;
  }
  worldOptions.defaultsPath =
      options.defaultsFile.empty() ? defaultDefaultsPath() : options.defaultsFile;
  worldOptions.bundlePath = runningBundlePath();
  worldOptions.appEntry = stagecurtainMain;
  worldOptions.echo = &std::cout;  // the app's lines exactly as it writes them

  sim::World world(worldOptions);
  Console console(world, std::cout);
  console.start();
  return runSession(console, *input, options.realtime);
}
