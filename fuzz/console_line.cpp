// Console command lines: each input is up to eight lines typed into one long session of the app on
// the simulated Mac, so that commands meet the states earlier ones left.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/main.h"
#include "console/command_error.h"
#include "console/console.h"
#include "console/sim/sim_driver.h"
#include "console/words.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"
#include "platform/sim/world_state.h"

namespace {

struct Session {
  Session() {
    sim::WorldOptions options;
    options.bundlePath = STAGECURTAIN_BUNDLE_PATH;
    options.defaultsPath = "/tmp/stagecurtain-fuzz-console-" + std::to_string(getpid()) + ".plist";
    options.appEntry = stagecurtainMain;
    world = std::make_unique<sim::World>(std::move(options));
    driver = std::make_unique<SimDriver>(*world);
    console = std::make_unique<Console>(*driver, out, Console::Settings{});
    console->start();
  }

  std::ostringstream out;
  std::unique_ptr<sim::World> world;
  std::unique_ptr<SimDriver> driver;
  std::unique_ptr<Console> console;
};

// Commands that write files where the line says are left out: the fuzzer would scatter them.
bool writesFiles(std::string_view line) {
  try {
    const auto words = splitWords(line);
    return !words.empty() && words.front() == "screenshot";
  } catch (const CommandError&) {
    return false;
  }
}

// What the lines add up (apps, screens, banners, windows) makes every later line slower, so the
// session is renewed after this many inputs: a world and a launch cost about as much as a few
// hundred lines.
constexpr int kInputsPerSession = 500;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<Session> current;
  static int inputs = 0;
  if (inputs++ % kInputsPerSession == 0) {
    current.reset();  // the old world goes before the new one is made
    current = std::make_unique<Session>();
  }
  Session& session = *current;
  std::string_view lines(reinterpret_cast<const char*>(data), size);
  // A few lines an input: longer ones only repeat what the session has seen, more slowly.
  constexpr int kMostLines = 8;
  for (int count = 0; count < kMostLines && !lines.empty(); ++count) {
    const std::size_t end = std::min(lines.find('\n'), lines.size());
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(std::min(end + 1, lines.size()));
    if (!writesFiles(line)) session.console->execute(line);
  }
  session.out.str("");
  return 0;
}
