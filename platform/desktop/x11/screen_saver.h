#pragma once

#include <optional>

#include "platform/desktop/x11/connection.h"

namespace x11 {

// What holding off the X server's own screen saver changed, so that letting go puts it back.
struct ScreenSaverHold {
  bool suspended = false;       // MIT-SCREEN-SAVER suspension of this client
  bool dpmsWasEnabled = false;  // DPMS was on, and is off while the hold lasts
};

// Keeps the X server from blanking the screen and from turning the display off when the user is
// idle: the screen saver suspended (the server ends that by itself when this client goes away)
// and DPMS turned off where the server has it and it was on (a setting of the whole server,
// which the release turns on again). Nothing when the server has neither extension.
std::optional<ScreenSaverHold> holdOffScreenSaver(Connection& connection);
void releaseScreenSaver(Connection& connection, const ScreenSaverHold& hold);

}  // namespace x11
