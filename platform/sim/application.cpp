/*
 * Keeps whether the app is active or hidden, takes its windows off the screen when it loses the
 * front, and puts them back when it activates itself. One ApplicationState per process holds both
 * flags and the numbers of the windows taken off, which activation later uses up.
 * NSApplicationMain drives the process: it finishes launching, serves the main thread until
 * termination is requested, then winds up.
 */
#include "platform/model/application.h"

#include <utility>
#include <vector>

#include "platform/bundle.h"
#include "platform/diagnostics.h"
#include "platform/model/storyboard.h"
#include "platform/sim/app_activation.h"
#include "platform/sim/application_list.h"
#include "platform/sim/displays.h"
#include "platform/sim/main_thread.h"
#include "platform/sim/process.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/window_server.h"
#include "platform/sim/world.h"
#include "platform/window.h"

using namespace mac;

namespace {

struct ApplicationState {
  std::shared_ptr<NSApplication> shared = std::make_shared<NSApplication>();
  bool active = false;
  bool hidden = false;
  // The windows the system took off the screen when the app was deactivated or hidden.
  std::vector<CGWindowID> takenOff;
};

ApplicationState& applicationState() {
  return sim::World::current().process().state<ApplicationState>();
}

// Takes the app's windows off the screen that `goes` picks, to be put back on reactivation.
template <class Predicate>
void takeWindowsOff(ApplicationState& state, Predicate goes) {
  auto& server = sim::World::current().displays().windowServer();
  for (const sim::ServerWindow* window : server.windows()) {
    // Windows already off the screen are skipped, so one the app ordered out itself is not brought
    // back later and none is recorded twice. If deactivation took off window 4, a later hideApp
    // may add window 7, and activation returns both.
    if (!window->appWindow || !window->orderedIn || !goes(*window->appWindow)) continue;
    state.takenOff.push_back(window->number);
    server.orderOut(window->number);
  }
}

void putWindowsBack(ApplicationState& state) {
  auto& server = sim::World::current().displays().windowServer();
  // The list is emptied as it is read, so a second activation raises nothing again; numbers the
  // server no longer knows are passed over.
  for (CGWindowID number : std::exchange(state.takenOff, {})) {
    if (server.window(number)) server.orderFront(number);
  }
}

}  // namespace

std::shared_ptr<NSApplication> NSApplication::sharedApplication() {
  return sim::World::current().process().state<ApplicationState>().shared;
}

void NSApplication::activateIgnoringOtherApps(bool) {
  ApplicationState& state = applicationState();
  state.active = true;
  state.hidden = false;
  putWindowsBack(state);
}

// Only requests the end: after the notice, control returns to the caller, and NSApplicationMain
// leaves its loop once it sees the request.
void NSApplication::terminate(const Id&) {
  model::notifyWillTerminate(*this);
  sim::World::current().process().requestTermination();
}

namespace sim {

bool activateOtherApplication(World& world, const std::string& name) {
  if (!world.appRunning() || !world.apps().find(name)) return false;
  world.act([] {
    ApplicationState& state = applicationState();
    // An app that is already inactive keeps its windows as they are, and the caller still gets
    // true.
    if (!state.active) return;
    state.active = false;
    takeWindowsOff(state, [](const NSWindow& window) { return window.hidesOnDeactivate(); });
  });
  return true;
}

void hideApp(World& world) {
  if (!world.appRunning()) return;
  world.act([] {
    ApplicationState& state = applicationState();
    // Tests hidden rather than active, because an app that has already lost the front can still
    // have windows to take off.
    if (state.hidden) return;
    state.active = false;
    state.hidden = true;
    takeWindowsOff(state, [](const NSWindow& window) { return window.canHide(); });
  });
}

bool appIsHidden(World& world) {
  if (!world.appRunning()) return false;
  auto* state = world.process().existingState<ApplicationState>();
  return state && state->hidden;
}

bool appIsActive(World& world) {
  if (!world.appRunning()) return false;
  auto* state = world.process().existingState<ApplicationState>();
  return state && state->active;
}

}  // namespace sim

int mac::NSApplicationMain(int, char**) {
  model::finishLaunching();
  auto& world = sim::World::current();
  try {
    world.mainThread().serveUntil([&world] { return world.process().terminationRequested(); });
  } catch (const sim::ProcessKilled&) {
    // Killed in the middle of its work: the process ends here.
  }
  // Reached after a kill as well as after a requested termination, since the catch above swallows
  // ProcessKilled.
  model::finishRunning();
  return 0;
}
