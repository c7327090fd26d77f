#pragma once

#include <functional>
#include <memory>

#include "platform/window_controller.h"

namespace mac {

struct NSWindowController::State {
  // Makes the window from the interface archive; set by the storyboard that instantiated the
  // controller.
  std::function<std::shared_ptr<NSWindow>()> loadWindow;
  std::shared_ptr<NSWindow> window;

  static State& of(NSWindowController& controller) { return *controller.state_; }
};

}  // namespace mac
