/*
 * Runs the simulated application from launch to exit. NSApplicationMain loads the storyboard,
 * installs its delegate, announces the launch and then serves the main thread until termination is
 * requested. The shared application object and the active and hidden flags sit together in one
 * per-process state. Deactivating or hiding the app takes windows off the screen and notes their
 * numbers there, and activation puts back the ones noted.
 */
#include "platform/sim/application.h"

#include <utility>
#include <vector>

#include "platform/bundle.h"
#include "platform/diagnostics.h"
#include "platform/sim/app_activation.h"
#include "platform/sim/application_list.h"
#include "platform/sim/displays.h"
#include "platform/sim/main_thread.h"
#include "platform/sim/process.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/storyboard.h"
#include "platform/sim/window_server.h"
#include "platform/sim/world.h"
#include "platform/window.h"

using namespace mac;

namespace {

// A new process starts inactive and not hidden; activateIgnoringOtherApps makes it active.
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
    // A window already off the screen is not noted, so reactivation does not show one that was
    // ordered out for another reason. It also keeps a number from being noted twice: if
    // deactivation took window 3 and hiding then takes window 5, the list is 3, 5.
    if (!window->appWindow || !window->orderedIn || !goes(*window->appWindow)) continue;
    state.takenOff.push_back(window->number);
    server.orderOut(window->number);
  }
}

void putWindowsBack(ApplicationState& state) {
  auto& server = sim::World::current().displays().windowServer();
  // The list is emptied as it is read, so a second activation in a row has nothing to put back.
  for (CGWindowID number : std::exchange(state.takenOff, {})) {
    // Numbers are kept instead of pointers because a window may have gone since it was taken off;
    // the lookup then skips it.
    if (server.window(number)) server.orderFront(number);
  }
}

// Null both when no delegate is set and when the delegate does not implement
// NSApplicationDelegate, so callers test it. The pointer owns nothing and relies on the
// application still holding its delegate.
NSApplicationDelegate* delegateOf(const NSApplication& application) {
  return dynamic_cast<NSApplicationDelegate*>(application.delegate().get());
}

std::shared_ptr<NSNotification> appNotification(const char* name) {
  return std::make_shared<NSNotification>(name, NSApplication::sharedApplication(), std::nullopt);
}

}  // namespace

NSApplication::NSApplication() : state_(std::make_unique<State>()) {}

// Defined here, where State is a complete type, as destroying the unique_ptr requires.
NSApplication::~NSApplication() = default;

NSApplication::State& NSApplication::State::of(NSApplication& application) {
  return *application.state_;
}

Id NSApplication::delegate() const {
  return state_->delegate;
}

void NSApplication::setDelegate(const Id& delegate) {
  state_->delegate = delegate;
}

// The application does not keep its key window alive; once the window is destroyed this returns
// null.
std::shared_ptr<NSWindow> NSApplication::keyWindow() const {
  return state_->keyWindow.lock();
}

std::shared_ptr<NSEvent> NSApplication::currentEvent() const {
  return state_->currentEvent;
}

std::shared_ptr<NSApplication> NSApplication::sharedApplication() {
  return sim::World::current().process().state<ApplicationState>().shared;
}

// The argument makes no difference. Activation also ends hiding, so the app is never both active
// and hidden.
void NSApplication::activateIgnoringOtherApps(bool) {
  ApplicationState& state = applicationState();
  state.active = true;
  state.hidden = false;
  putWindowsBack(state);
}

// The delegate is told first, while the app is still whole. The request that follows is what the
// event loop in NSApplicationMain waits for.
void NSApplication::terminate(const Id&) {
  if (auto* delegate = delegateOf(*this)) {
    delegate->applicationWillTerminate(appNotification("NSApplicationWillTerminateNotification"));
  }
  sim::World::current().process().requestTermination();
}

bool NSApplication::sendAction(const std::string& action, const Id& target, const Id& sender) {
  // An explicit target has the final word: if it does not handle the action, nobody else is asked.
  if (target) return target->performSelector(action, sender);
  // Without a target, the first responder in the chain from the key window to handle the action
  // ends the search. After the chain come the application and then its delegate; with no key
  // window the search starts at the application.
  for (std::shared_ptr<NSResponder> responder = keyWindow(); responder;
       responder = responder->nextResponder()) {
    if (responder->performSelector(action, sender)) return true;
  }
  if (performSelector(action, sender)) return true;
  return state_->delegate && state_->delegate->performSelector(action, sender);
}

namespace sim {

bool activateOtherApplication(World& world, const std::string& name) {
  // The lookup passes over the app's own entry, so its own name gives false unless another running
  // application shares it.
  if (!world.appRunning() || !world.apps().find(name)) return false;
  world.act([] {
    ApplicationState& state = applicationState();
    // An app that is already inactive has nothing more to do, yet the call still returns true.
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
    if (state.hidden) return;
    state.active = false;
    state.hidden = true;
    takeWindowsOff(state, [](const NSWindow& window) { return window.canHide(); });
  });
}

bool appIsHidden(World& world) {
  if (!world.appRunning()) return false;
  // Reads the state only if the process already has one; without it the app counts as not hidden.
  auto* state = world.process().existingState<ApplicationState>();
  return state && state->hidden;
}

void handleEvent(const std::shared_ptr<NSEvent>& event, const std::function<void()>& handle) {
  auto& current = NSApplication::State::of(*NSApplication::sharedApplication()).currentEvent;
  // The earlier event is put back afterwards, so calls can nest: while A's handler dispatches B
  // the current event is B, and after that it is A again.
  auto previous = current;
  current = event;
  handle();
  current = previous;
}

bool appIsActive(World& world) {
  if (!world.appRunning()) return false;
  auto* state = world.process().existingState<ApplicationState>();
  return state && state->active;
}

}  // namespace sim

int mac::NSApplicationMain(int, char**) {
  auto bundle = NSBundle::mainBundle();
  auto storyboardName = bundle->objectForInfoDictionaryKey("NSMainStoryboardFile");
  if (!storyboardName || !storyboardName->asString()) {
    fatalPackagingError("NSMainStoryboardFile in Info.plist");
  }
  auto storyboard = NSStoryboard::storyboardWithName(*storyboardName->asString(), bundle);
  if (!storyboard) fatalPackagingError("storyboard " + *storyboardName->asString());
  auto application = NSApplication::sharedApplication();
  auto delegate = sim::instantiateApplicationDelegate(*storyboard);
  if (!delegate)
    fatalPackagingError("application delegate of storyboard " + *storyboardName->asString());
  // The delegate must be installed before the launch calls, since delegateOf reads it back from
  // the application. One that does not implement NSApplicationDelegate is kept but hears no launch
  // calls.
  application->setDelegate(delegate);
  if (auto* appDelegate = delegateOf(*application)) {
    appDelegate->applicationWillFinishLaunching(
        appNotification("NSApplicationWillFinishLaunchingNotification"));
    appDelegate->applicationDidFinishLaunching(
        appNotification("NSApplicationDidFinishLaunchingNotification"));
  }
  auto& world = sim::World::current();
  // Blocks here for the app's whole working life, until terminate or another caller requests
  // termination.
  world.mainThread().serveUntil([&world] { return world.process().terminationRequested(); });
  // The delegate goes with the event loop, before the app's globals: what it still holds (its
  // hotkeys) can then let go while the rest of the app is there.
  application->setDelegate(nullptr);
  return 0;
}
