#pragma once

#include <functional>
#include <string>

namespace desktop {

// What the display's part offers for keeping the display awake where no screen saver service
// answers on the session bus: holding off the display server's own screen saver. HOLD is called
// when the first assertion relies on it, RELEASE when the last one goes; NAME is what the
// console's "power" says holds the display then.
struct DisplaySleepHold {
  std::string name;
  std::function<void()> hold;
  std::function<void()> release;
};

// Set by the display's part as it starts the host; without one an assertion needs the service.
void setDisplaySleepHold(DisplaySleepHold hold);

}  // namespace desktop
