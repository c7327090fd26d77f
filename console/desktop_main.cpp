// stagecurtain-desktop: runs the app on the real desktop of $DISPLAY, with the console's
// commands from standard input or a script (what `stagecurtain --desktop` starts).

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "app/main.h"
#include "console/bundle_location.h"
#include "console/desktop_console.h"
#include "console/program_options.h"
#include "platform/application.h"
#include "platform/desktop/app_paths.h"
#include "platform/desktop/choice_window.h"
#include "platform/desktop/host.h"

namespace {

constexpr int kStartFailed = 2;

// Reads what the descriptor has and runs each whole line, one after another. A command lets
// the app's loop run; when the app then runs a modal loop (an alert, a menu), the commands
// after it run inside that loop, since they are what answers it.
struct CommandReader {
  int descriptor;
  DesktopConsole& console;
  std::string pending;
  bool ended = false;
  bool failed = false;
  int running = 0;  // commands in progress, one inside another's modal loop

  void watch() {
    x11::watchDescriptor(desktop::Host::current().loop(), descriptor, [this] { readable(); });
    desktop::setModalObserver([this] { runLines(); });
  }

  void readable() {
    char buffer[4096];
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) return;
    if (count > 0) {
      pending.append(buffer, static_cast<std::size_t>(count));
    } else {
      ended = true;
      x11::unwatchDescriptor(desktop::Host::current().loop(), descriptor);
    }
    runLines();
  }

  void runLines() {
    // A command in progress that is not waiting in a modal loop finishes first.
    if (running > desktop::modalDepth()) return;
    const bool insideModal = running > 0;
    ++running;
    for (std::size_t end; !console.done() && (!insideModal || desktop::modalWindowWaiting()) &&
                          (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (!console.run(line)) failed = true;
    }
    // A last line without its newline, once every other line has run.
    if (ended && !console.done() && !pending.empty() && pending.find('\n') == std::string::npos) {
      if (!console.run(std::exchange(pending, {}))) failed = true;
    }
    --running;
    if (console.done() || (running == 0 && ended)) {
      x11::unwatchDescriptor(desktop::Host::current().loop(), descriptor);
      mac::NSApplication::sharedApplication()->terminate(nullptr);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::optional<ProgramOptions> read = readProgramOptions(argc, argv);
  if (!read) return kStartFailed;
  const ProgramOptions& options = *read;
  int input = STDIN_FILENO;
  if (options.scriptFile) {
    input = open(options.scriptFile->c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
      std::cerr << "stagecurtain: cannot read " << *options.scriptFile << "\n";
      return kStartFailed;
    }
  }
  auto host = desktop::Host::open();
  if (!host) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
      std::cerr << "stagecurtain: cannot open the X display " << display << "\n";
    } else {
      std::cerr << "stagecurtain: no X display to run on: DISPLAY is not set\n";
    }
    return kStartFailed;
  }
  desktop::appPaths() = {runningBundlePath(), options.defaultsFile.empty() ? defaultDefaultsPath()
                                                                           : options.defaultsFile};
  DesktopConsole console(std::cout);
  CommandReader reader{input, console, {}};
  reader.watch();
  stagecurtainMain(argc, argv);
  return reader.failed ? 1 : 0;
}
