#pragma once

#include <functional>
#include <memory>

#include "platform/application.h"

namespace mac {

struct NSApplication::State {
  Id delegate;
  std::weak_ptr<NSWindow> keyWindow;
  std::shared_ptr<NSEvent> currentEvent;

  static State& of(NSApplication& application);
};

}  // namespace mac

namespace model {

// Runs `handle` with `event` as the application's current event, as the event loop does while
// it dispatches one.
void handleEvent(const std::shared_ptr<mac::NSEvent>& event, const std::function<void()>& handle);

// What NSApplicationMain does before its event loop: loads the main storyboard that Info.plist
// names, makes the application's delegate from it and sends the launch notifications.
void finishLaunching();

// Sends the will-terminate notification to the delegate; the host then ends its event loop.
void notifyWillTerminate(mac::NSApplication& application);

// What NSApplicationMain does after its event loop: the delegate goes first, so that what it
// still holds (its hotkeys) can let go while the rest of the app is there.
void finishRunning();

}  // namespace model
