// Console command lines: each input is up to eight lines typed into one long session of the app on
// the simulated Mac, so that commands meet the states earlier ones left.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/main.h"
#include "console/command_error.h"
#include "console/console.h"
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
    console = std::make_unique<Console>(*world, out, Console::Settings{});
    console->start();
  }

  std::ostringstream out;
  std::unique_ptr<sim::World> world;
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

// Two of libFuzzer's per-input checks cost more than the lines themselves in a session that
// keeps what they made: the entropic schedule's bookkeeping, which grows with the features the
// session covers, and the leak check after every input that allocates more than it frees,
// which scans the whole heap. Both are off unless the command line sets them; a leak is still
// found by the sanitizer's check when the run ends.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> arguments(*argv, *argv + *argc);
  static char withoutEntropic[] = "-entropic=0";
  static char withoutLeakChecks[] = "-detect_leaks=0";
  for (char* flag : {withoutEntropic, withoutLeakChecks}) {
    const std::string_view name =
        std::string_view(flag).substr(0, std::string_view(flag).find('='));
    const bool given = std::any_of(arguments.begin() + 1, arguments.end(), [&](char* argument) {
      return std::string_view(argument).starts_with(std::string(name) + "=");
    });
    if (!given) arguments.insert(arguments.begin() + 1, flag);
  }
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size() - 1);
  *argv = arguments.data();
  return 0;
}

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
