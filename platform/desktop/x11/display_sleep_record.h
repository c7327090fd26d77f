#pragma once

#include "platform/desktop/display_sleep_hold.h"
#include "platform/desktop/x11/screen_saver.h"

namespace desktop {

// The X server's screen saver settings are the whole server's and outlive the process that held
// them off, so the hold is kept on disk beside the app's defaults from before it changes the
// server until it is let go: a launch after a crash, a kill or a power loss puts back what is
// still as the hold left it. Holds by the screen saver service need no record: the service drops
// an inhibition when its owner leaves the bus.

// Writes HOLD (what the server had before) for the display of CONNECTION, durably.
void recordScreenSaverHold(x11::Connection& connection, const x11::ScreenSaverHold& hold);
void forgetScreenSaverHold();

// The X server's screen saver and DPMS held off for the app's power assertions, with the record
// kept while it is held: what the X11 part offers the host (display_sleep_hold.h).
DisplaySleepHold screenSaverHold(x11::Connection& connection);

// At launch, before the app starts: finishes a hold an earlier process left on this display.
void finishLeftScreenSaverHold(x11::Connection& connection);

}  // namespace desktop
