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
#include "common/app_delegate.h"
#include "common/globals.h"
#include "console/bundle_location.h"
#include "console/configuration_folder.h"
#include "console/console.h"
#include "console/desktop/desktop_driver.h"
#include "console/instance_lock.h"
#include "console/instance_requests.h"
#include "console/program_options.h"
#include "console/terminal_input.h"
#include "platform/application.h"
#include "platform/desktop/app_paths.h"
#include "platform/desktop/host.h"
#include "platform/desktop/host_journal.h"
#include "platform/desktop/x11/choice_window.h"
#include "platform/desktop/x11/display_sleep_record.h"
#include "platform/desktop/x11/host.h"
#include "platform/desktop/x11/other_apps_watch.h"
#include "platform/foundation/durable_file.h"

namespace {

constexpr int kStartFailed = 2;

// Reads what the descriptor has (or the lines a person types at the terminal) and runs each
// whole line, one after another. A command lets the app's loop run; when the app then runs a
// modal loop (an alert, a menu), the commands after it run inside that loop, since they are
// what answers it.
struct CommandReader {
  int descriptor;
  Console& console;
  TerminalInput* terminal = nullptr;
  std::string pending;
  bool ended = false;
  bool done = false;
  bool started = false;
  int running = 0;  // commands in progress, one inside another's modal loop

  void watch() {
    desktop::EventLoop& loop = desktop::Host::current().loop();
    if (terminal) {
      desktop::watchDescriptor(loop, descriptor, [this] { typed(); });
      desktop::watchDescriptor(loop, terminal->interruptDescriptor(), [this] { typed(); });
    } else {
      desktop::watchDescriptor(loop, descriptor, [this] { readable(); });
    }
    desktop::setModalObserver([this] { runLines(); });
    // Once the app's loop runs: what the launch showed, and the prompt.
    desktop::post(loop, [this] { runLines(); });
  }

  void typed() {
    gatherTyped();
    runLines();
  }

  // Takes the line the person typed (and notes Ctrl-D); the prompt is shown while there is
  // none, and hidden while the line runs. Whether a line came.
  bool gatherTyped() {
    if (ended) return false;
    std::string line;
    switch (terminal->next(line, std::chrono::milliseconds(0))) {
      case LineInput::Next::line:
        pending += line + "\n";
        return true;
      case LineInput::Next::ended:
        ended = true;
        unwatch();
        return false;
      case LineInput::Next::timedOut:
        return false;
    }
    return false;
  }

  void unwatch() {
    desktop::unwatchDescriptor(desktop::Host::current().loop(), descriptor);
    if (terminal)
      desktop::unwatchDescriptor(desktop::Host::current().loop(), terminal->interruptDescriptor());
  }

  // Prints the console's words above the prompt, where there is one.
  void tell(const Console::Happenings& happenings) {
    if (happenings.empty()) return;
    if (terminal) {
      terminal->showWhileWaiting([&] { console.tell(happenings); });
    } else {
      console.tell(happenings);
    }
  }

  void readable() {
    char buffer[4096];
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) return;
    if (count > 0) {
      pending.append(buffer, static_cast<std::size_t>(count));
    } else {
      ended = true;
      unwatch();
    }
    runLines();
  }

  // What happened without a command (a click the user made): told at once.
  void somethingHappened() {
    if (started && running == 0) tell(console.takeWhatHappened());
  }

  void run(const std::string& line) {
    // One that runs inside another's modal loop (a menu, an alert) tells first what the other
    // did so far: the menu it showed is gone once this one has chosen from it.
    if (running > 1) tell(console.takeWhatHappened());
    if (!console.execute(line)) done = true;
  }

  void runLines() {
    if (!started) {
      // Ctrl-C abandons the line being typed, not the app.
      if (terminal) terminal->catchInterrupts();
      started = true;
      console.start();
      if (console.over()) done = true;
    }
    // A command in progress that is not waiting in a modal loop finishes first.
    if (running > desktop::modalDepth()) return;
    const bool insideModal = running > 0;
    ++running;
    for (std::size_t end; !done && (!insideModal || desktop::modalWindowWaiting()) &&
                          (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      run(line);
    }
    // A last line without its newline, once every other line has run.
    if (ended && !done && !pending.empty() && pending.find('\n') == std::string::npos) {
      run(std::exchange(pending, {}));
    }
    --running;
    // What was typed while the commands ran runs next; then the prompt waits.
    if (terminal && !done && gatherTyped()) return runLines();
    if (done || (running == 0 && ended)) {
      desktop::unwatchDescriptor(desktop::Host::current().loop(), descriptor);
      mac::NSApplication::sharedApplication()->terminate(nullptr);
    }
  }
};

// A launch while another runs with the same defaults file starts no second app (no second
// status item, no settings written over each other's): it says so and, unless its command
// line asks for something else (a script), asks the running one to open its popover.
int handOverToTheRunningApp(const InstanceLock& lock, const std::string& defaultsFile,
                            const ProgramOptions& options) {
  const std::string holder = lock.holder();
  std::cout << "# Stagecurtain is already running with " << defaultsFile
            << (holder.empty() ? "" : " (process " + holder + ")");
  if (options.scriptFile) {
    std::cout << ": the script is not run\n";
    return 0;
  }
  if (auto fault = askToOpenPopover(defaultsFile + ".socket")) {
    std::cout << "\n";
    std::cerr << "stagecurtain: cannot ask it to open its popover: " << *fault << "\n";
    return 1;
  }
  std::cout << ": its popover is open\n";
  return 0;
}

void openThePopover() {
  auto delegate = appDelegate();
  if (!delegate->popover->isShown()) delegate->showPopover();
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<ProgramOptions> read = readProgramOptions(argc, argv);
  if (!read) return kStartFailed;
  const ProgramOptions& options = *read;
  // Links followed once, here: the lock, the requests and the store all use the same file.
  const std::string defaultsFile = model::resolvedLinkTarget(
      options.defaultsFile.empty() ? defaultDefaultsPath() : options.defaultsFile);
  InstanceLock lock(defaultsFile);
  if (lock.state() == InstanceLock::State::heldElsewhere) {
    return handOverToTheRunningApp(lock, defaultsFile, options);
  }
  if (lock.state() == InstanceLock::State::failed) {
    std::cerr << "stagecurtain: cannot lock " << lock.path() << " (" << lock.fault()
              << "): a second launch would not be told apart\n";
  }
  int input = STDIN_FILENO;
  if (options.scriptFile) {
    input = open(options.scriptFile->c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
      std::cerr << "stagecurtain: cannot read " << *options.scriptFile << "\n";
      return kStartFailed;
    }
  }
  // Before the host opens: it names the app to the desktop from the bundle.
  desktop::appPaths() = {runningBundlePath(), defaultsFile};
  auto host = x11::Host::open();
  if (!host) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
      std::cerr << "stagecurtain: cannot open the X display " << display << "\n";
    } else {
      std::cerr << "stagecurtain: no X display to run on: DISPLAY is not set\n";
    }
    return kStartFailed;
  }
  desktop::finishLeftScreenSaverHold(host->connection());
  DesktopDriver driver;
  // A person at a terminal sees what they typed; a transcript of a script shows its commands.
  const bool typed = !options.scriptFile && isatty(STDIN_FILENO);
  Console console(driver, std::cout,
                  {.echo = options.echo.value_or(!typed),
                   .pretty = options.pretty,
                   .appLines = options.appLines});
  std::optional<TerminalInput> terminal;
  if (typed) {
    terminal.emplace("stagecurtain> ", configurationFolder() + "/history",
                     [&console](std::string_view before, std::string_view partial) {
                       return console.complete(before, partial);
                     });
  }
  CommandReader reader{input, console, terminal ? &*terminal : nullptr, {}};
  desktop::hostJournal().appLine = [&driver, &reader](std::string_view line) {
    driver.noteAppLine(std::string(line));
    reader.somethingHappened();
  };
  desktop::hostJournal().somethingHappened = [&reader] { reader.somethingHappened(); };
  desktop::hostJournal().otherAppEvent =
      [&driver, &reader](std::string_view event, const std::optional<std::string>& subject) {
        driver.noteOtherAppEvent(event, subject);
        reader.somethingHappened();
      };
  desktop::watchOtherApplications(host->connection());
  reader.watch();
  std::optional<InstanceRequests> requests;
  if (lock.state() == InstanceLock::State::held) {
    requests.emplace(defaultsFile + ".socket", openThePopover);
    if (requests->listening()) {
      desktop::watchDescriptor(desktop::Host::current().loop(), requests->descriptor(),
                               [&requests] { requests->answer(); });
    } else {
      std::cerr << "stagecurtain: " << requests->fault()
                << ": a second launch cannot open the popover\n";
    }
  }
  driver.lookBeforeLaunch();
  stagecurtainMain(argc, argv);
  if (requests && requests->listening()) {
    desktop::unwatchDescriptor(desktop::Host::current().loop(), requests->descriptor());
  }
  desktop::hostJournal() = {};
  // What the app said as it quit with the program.
  Console::Happenings lastLines = console.takeWhatHappened();
  std::erase_if(lastLines, [](const HostDriver::Happening& happened) {
    return happened.kind != HostDriver::Happening::Kind::appLine;
  });
  console.tell(lastLines);
  return console.exitStatus();
}
