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

namespace sim {

// Runs `handle` with `event` as the application's current event, as the event loop does while
// it dispatches one.
void handleEvent(const std::shared_ptr<mac::NSEvent>& event, const std::function<void()>& handle);

}  // namespace sim
