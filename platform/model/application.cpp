/*
 * Holds the application's delegate, key window and current event, routes actions through them, and
 * runs the steps before and after the host's event loop. finishLaunching stores the delegate that
 * notifyWillTerminate and the last step of sendAction read later, so it has to run first.
 * finishRunning drops that delegate, after which no notification reaches it.
 */
#include "platform/model/application.h"

#include "platform/bundle.h"
#include "platform/model/host_contract.h"
#include "platform/model/storyboard.h"
#include "platform/notification_center.h"
#include "platform/window.h"

using namespace mac;

namespace {

// Null both when there is no delegate and when the delegate is not an NSApplicationDelegate, so
// callers test the result. The pointer is borrowed from the application's state.
NSApplicationDelegate* delegateOf(const NSApplication& application) {
  return dynamic_cast<NSApplicationDelegate*>(application.delegate().get());
}

std::shared_ptr<NSNotification> appNotification(const char* name) {
  return std::make_shared<NSNotification>(name, model::hostContract().sharedApplication(),
                                          std::nullopt);
}

}  // namespace

NSApplication::NSApplication() : state_(std::make_unique<State>()) {}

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

std::shared_ptr<NSWindow> NSApplication::keyWindow() const {
  // The window is held weakly, so this is nullptr once the window is gone.
  return state_->keyWindow.lock();
}

std::shared_ptr<NSEvent> NSApplication::currentEvent() const {
  return state_->currentEvent;
}

bool NSApplication::sendAction(const std::string& action, const Id& target, const Id& sender) {
  // An explicit target settles the outcome: if it refuses the action, the responder chain is not
  // tried.
  if (target) return target->performSelector(action, sender);
  // Without a key window the loop does not run, and the application itself is asked next, then its
  // delegate.
  for (std::shared_ptr<NSResponder> responder = keyWindow(); responder;
       responder = responder->nextResponder()) {
    if (responder->performSelector(action, sender)) return true;
  }
  if (performSelector(action, sender)) return true;
  return state_->delegate && state_->delegate->performSelector(action, sender);
}

namespace model {

void handleEvent(const std::shared_ptr<NSEvent>& event, const std::function<void()>& handle) {
  auto& current = NSApplication::State::of(*model::hostContract().sharedApplication()).currentEvent;
  // Kept so that an event handled inside another's handler gives the outer one back as current
  // when it ends.
  auto previous = current;
  current = event;
  handle();
  current = previous;
}

void finishLaunching() {
  auto bundle = model::hostContract().mainBundle();
  auto storyboardName = bundle->objectForInfoDictionaryKey("NSMainStoryboardFile");
  if (!storyboardName || !storyboardName->asString()) {
    model::hostContract().fatalPackagingError("NSMainStoryboardFile in Info.plist");
  }
  auto storyboard = model::hostContract().storyboardWithName(*storyboardName->asString(), bundle);
  if (!storyboard)
    model::hostContract().fatalPackagingError("storyboard " + *storyboardName->asString());
  auto application = model::hostContract().sharedApplication();
  auto delegate = instantiateApplicationDelegate(*storyboard);
  if (!delegate)
    model::hostContract().fatalPackagingError("application delegate of storyboard " +
                                              *storyboardName->asString());
  // Set before the notifications, because delegateOf reads the delegate back from the application.
  application->setDelegate(delegate);
  if (auto* appDelegate = delegateOf(*application)) {
    appDelegate->applicationWillFinishLaunching(
        appNotification("NSApplicationWillFinishLaunchingNotification"));
    appDelegate->applicationDidFinishLaunching(
        appNotification("NSApplicationDidFinishLaunchingNotification"));
  }
}

void notifyWillTerminate(NSApplication& application) {
  if (auto* delegate = delegateOf(application)) {
    delegate->applicationWillTerminate(appNotification("NSApplicationWillTerminateNotification"));
  }
}

void finishRunning() {
  model::hostContract().sharedApplication()->setDelegate(nullptr);
}

}  // namespace model
