/*
 * Starts the app, keeps it running and ends it. NSApplicationMain sets up the screen and signal
 * watches before launching finishes, then runs the host's loop until a flag in the current host's
 * state turns true. terminate sets that flag, which applicationTerminating also reports, and
 * finishRunning follows once the loop has returned.
 */
#include "platform/application.h"

#include "platform/desktop/host.h"
#include "platform/desktop/x11/app_windows.h"
#include "platform/desktop/x11/application_state.h"
#include "platform/desktop/x11/display_loss.h"
#include "platform/desktop/x11/drawn_window.h"
#include "platform/desktop/x11/screen_watch.h"
#include "platform/model/application.h"

using namespace mac;

namespace {

struct ApplicationState {
  std::shared_ptr<NSApplication> shared = std::make_shared<NSApplication>();
  bool terminating = false;
};

ApplicationState& applicationState() {
  return desktop::Host::current().state<ApplicationState>();
}

}  // namespace

std::shared_ptr<NSApplication> NSApplication::sharedApplication() {
  return applicationState().shared;
}

// The window manager decides which client is active: it is asked to bring the app's key
// window forward.
void NSApplication::activateIgnoringOtherApps(bool) {
  if (auto window = keyWindow()) desktop::activateWindow(*window);
}

void NSApplication::terminate(const Id&) {
  if (applicationState().terminating) return;  // a second signal while quitting
  // The flag is set after this call returns, so applicationTerminating still answers false during
  // it and the main loop cannot end before it.
  model::notifyWillTerminate(*this);
  applicationState().terminating = true;
}

bool desktop::applicationTerminating() {
  return applicationState().terminating;
}

int mac::NSApplicationMain(int, char**) {
  desktop::watchScreensAndSpaces();
  desktop::quitOnTerminationSignalsAndALostDisplay();
  model::finishLaunching();
  desktop::runLoopUntil([] { return applicationState().terminating; });
  model::finishRunning();
  return 0;
}
