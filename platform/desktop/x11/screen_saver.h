#pragma once

#include "platform/desktop/x11/connection.h"

namespace x11 {

// What holding off the X server's own screen saver changed, so that letting go puts it back.
struct ScreenSaverHold {
  bool suspended = false;  // MIT-SCREEN-SAVER suspension of this client
  // The server's screen saver settings before (as `xset s` sets them); the timeout is 0 while
  // the hold lasts.
  int timeout = 0;
  int interval = 0;
  int preferBlanking = 0;
  int allowExposures = 0;
  bool dpmsWasEnabled = false;  // DPMS was on, and is off while the hold lasts
};

// Keeps the X server from blanking the screen and from turning the display off when the user is
// idle: the screen saver suspended for this client where the server has MIT-SCREEN-SAVER (the
// server ends that by itself when the client goes away), its timeout set to 0 (never), and DPMS
// turned off where the server has it and it was on. The last two are settings of the whole
// server, which the release puts back.
ScreenSaverHold holdOffScreenSaver(Connection& connection);
void releaseScreenSaver(Connection& connection, const ScreenSaverHold& hold);

}  // namespace x11
