#include "platform/desktop/x11/display_loss.h"

#include "platform/application.h"
#include "platform/desktop/termination.h"
#include "platform/desktop/x11/host.h"

// Last: its macros (None, Bool...) would clash with the seam's names.
#include <X11/Xlib.h>

namespace desktop {
namespace {

// Xlib's handlers run inside the call that found the connection broken: they only ask the loop
// to quit, and the calls after that fail at once.
int onDisplayLost(Display*) {
  return 0;
}

void onDisplayLostExit(Display*, void*) {
  quitAfterLosingTheDisplay("the X server");
}

}  // namespace

void quitOnTerminationSignalsAndALostDisplay() {
  quitOnTerminationSignals([] { mac::NSApplication::sharedApplication()->terminate(nullptr); });
  XSetIOErrorHandler(onDisplayLost);
  XSetIOErrorExitHandler(x11::Host::current().connection().display, onDisplayLostExit, nullptr);
}

}  // namespace desktop
