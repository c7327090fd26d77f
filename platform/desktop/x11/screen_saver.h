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

// The server's screen saver settings and whether DPMS is on, as they are now.
ScreenSaverHold currentScreenSaver(Connection& connection);

// Keeps the X server from blanking the screen and from turning the display off when the user is
// idle: the screen saver suspended for this client where the server has MIT-SCREEN-SAVER (the
// server ends that by itself when the client goes away), its timeout set to 0 (never), and DPMS
// turned off where the server has it and it was on. The last two are settings of the whole
// server, which the release puts back. HOLD is what currentScreenSaver read.
void holdOffScreenSaver(Connection& connection, ScreenSaverHold& hold);
void releaseScreenSaver(Connection& connection, const ScreenSaverHold& hold);

// What an earlier process's hold left on the server once that process is gone: the timeout and
// DPMS put back where they are still as the hold set them, and left as they are where someone
// changed them since. Gives whether anything was put back.
bool putBackLeftHold(Connection& connection, const ScreenSaverHold& hold);

}  // namespace x11
