#include "platform/desktop/termination.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "platform/application.h"
#include "platform/desktop/host.h"

namespace desktop {
namespace {

// The pipe's write end, for the signal handler; -1 before the pipe is made.
volatile sig_atomic_t signalPipeWrite = -1;

extern "C" void onTerminationSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  (void)!write(signalPipeWrite, &byte, 1);
  errno = saved;
}

void quitApp() {
  mac::NSApplication::sharedApplication()->terminate(nullptr);
}

// Xlib's handlers run inside the call that found the connection broken: they only ask the loop
// to quit, and the calls after that fail at once.
int onDisplayLost(Display*) {
  return 0;
}

void onDisplayLostExit(Display*, void*) {
  static bool told = false;
  if (told) return;
  told = true;
  std::cerr << "stagecurtain: the X server went away; putting back what can be put back\n";
  x11::post(Host::current().loop(), quitApp);
}

}  // namespace

void quitOnTerminationSignalsAndALostDisplay() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::cerr << "stagecurtain: cannot watch for termination signals\n";
  } else {
    signalPipeWrite = ends[1];
    const int readEnd = ends[0];
    x11::watchDescriptor(Host::current().loop(), readEnd, [readEnd] {
      char signals[16];
      if (read(readEnd, signals, sizeof signals) > 0) quitApp();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  }
  XSetIOErrorHandler(onDisplayLost);
  XSetIOErrorExitHandler(Host::current().connection().display, onDisplayLostExit, nullptr);
}

}  // namespace desktop
