#include "platform/desktop/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <iostream>
#include <utility>

#include "platform/desktop/host.h"

namespace desktop {
namespace {

// The pipe's write end, for the signal handler; -1 before the pipe is made.
volatile sig_atomic_t signalPipeWrite = -1;
// The display's connection is one per process: set when it is found broken, cleared when a
// host starts watching a new one.
bool displayWentAway = false;

extern "C" void onTerminationSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  (void)!write(signalPipeWrite, &byte, 1);
  errno = saved;
}

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What the host keeps: the signal pipe (its write end is the handler's) and whether the loss
// of a connection was already told.
struct TerminationWatch {
  int readEnd = -1;
  int writeEnd = -1;
  bool connectionLost = false;
  // What quitting is: the display's part says, as the part that runs the app.
  std::function<void()> quit;
  ~TerminationWatch() {
    // Once the app is gone, the signals end the program again.
    if (writeEnd >= 0) {
      for (int signal : kTerminationSignals) std::signal(signal, SIG_DFL);
    }
    if (signalPipeWrite == writeEnd) signalPipeWrite = -1;
    if (readEnd >= 0) close(readEnd);
    if (writeEnd >= 0) close(writeEnd);
  }
};

TerminationWatch& terminationWatch() {
  return Host::current().state<TerminationWatch>();
}

void quitApp() {
  if (auto& quit = terminationWatch().quit) quit();
}

void watchTerminationSignals(TerminationWatch& watch) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::cerr << "stagecurtain: cannot watch for termination signals\n";
    return;
  }
  watch.readEnd = ends[0];
  watch.writeEnd = ends[1];
  signalPipeWrite = ends[1];
  desktop::watchDescriptor(Host::current().loop(), ends[0], [readEnd = ends[0]] {
    char signals[16];
    if (read(readEnd, signals, sizeof signals) > 0) quitApp();
  });
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kTerminationSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void quitAfterLosing(const char* what) {
  TerminationWatch& watch = terminationWatch();
  if (std::exchange(watch.connectionLost, true)) return;
  std::cerr << "stagecurtain: " << what << " went away; putting back what can be put back\n";
  desktop::post(Host::current().loop(), quitApp);
}

void quitAfterLosingTheDisplay(const char* what) {
  displayWentAway = true;
  quitAfterLosing(what);
}

bool displayLost() {
  return displayWentAway;
}

void quitOnTerminationSignals(std::function<void()> quit) {
  displayWentAway = false;
  TerminationWatch& watch = terminationWatch();
  watch.quit = std::move(quit);
  if (watch.readEnd < 0) watchTerminationSignals(watch);  // else a second run on this host
}

}  // namespace desktop
