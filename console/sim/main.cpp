// stagecurtain: runs the app on the simulated Mac for a person or a script.

#include <unistd.h>
#include <iostream>
#include <memory>

#include "app/main.h"
#include "console/bundle_location.h"
#include "console/configuration_folder.h"
#include "console/console.h"
#include "console/descriptor_input.h"
#include "console/program_options.h"
#include "console/session.h"
#include "console/sim/sim_driver.h"
#include "console/sim/world_file.h"
#include "console/terminal_input.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"

namespace {

constexpr int kStartFailed = 2;

// The commands' source when a person does not type them: a script or standard input.
std::unique_ptr<LineInput> openScript(const ProgramOptions& options, std::string& fault) {
  if (options.scriptFile) return DescriptorInput::openFile(*options.scriptFile, fault);
  return std::make_unique<DescriptorInput>(STDIN_FILENO);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<ProgramOptions> read = readProgramOptions(argc, argv);
  if (!read) return kStartFailed;
  const ProgramOptions& options = *read;
  if (options.help) {
    std::cout << usageText();
    return 0;
  }
  if (options.version) {
    std::cout << versionText();
    return 0;
  }

  if (options.desktop) {
    // The desktop host is a program of its own beside this one: the same seam cannot be
    // linked twice.
    const std::string desktopProgram = runningBundlePath() + "/Contents/MacOS/stagecurtain-desktop";
    execv(desktopProgram.c_str(), argv);
    std::cerr << "stagecurtain: cannot start " << desktopProgram << "\n";
    return kStartFailed;
  }

  sim::WorldOptions worldOptions;
  std::string fault;
  if (options.worldFile) {
    auto world = readWorldFile(*options.worldFile, fault);
    if (!world) {
      std::cerr << "stagecurtain: " << fault << "\n";
      return kStartFailed;
    }
    worldOptions.world = std::move(world->description);
    worldOptions.apps = std::move(world->apps);
  }
  // A person at a terminal sees what they typed; a transcript of a script shows its commands.
  const bool typed = !options.scriptFile && isatty(STDIN_FILENO);
  std::unique_ptr<LineInput> input = typed ? nullptr : openScript(options, fault);
  if (!typed && !input) {
    std::cerr << "stagecurtain: " << fault << "\n";
    return kStartFailed;
  }
  worldOptions.defaultsPath =
      options.defaultsFile.empty() ? defaultDefaultsPath() : options.defaultsFile;
  worldOptions.bundlePath = runningBundlePath();
  worldOptions.appEntry = stagecurtainMain;

  sim::World world(std::move(worldOptions));
  SimDriver driver(world, {.settledScreenshots = !options.realtime});
  Console console(driver, std::cout,
                  {.echo = options.echo.value_or(!typed),
                   .pretty = options.pretty,
                   .appLines = options.appLines});
  if (typed) {
    input = std::make_unique<TerminalInput>(
        "stagecurtain> ", configurationFolder() + "/history",
        [&console](std::string_view before, std::string_view partial) {
          return console.complete(before, partial);
        });
  }
  console.start();
  return runSession(console, *input, options.realtime);
}
