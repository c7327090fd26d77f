#pragma once

#include <functional>

namespace desktop {

// SIGTERM, SIGINT and SIGHUP quit the app as its Quit item does: it puts back what presentation
// mode changed, as far as it still can, and ends. The signals only wake the main loop (a byte
// down a pipe); the quitting runs there. A run that starts so also starts on a display that is
// there. QUIT is what quitting the app is.
void quitOnTerminationSignals(std::function<void()> quit);

// What the host calls once a connection the session stands on is gone for good (WHAT names
// it): the app quits as above, from the main loop, once.
void quitAfterLosing(const char* what);

// The same when that connection is the display's (the X server): from then on displayLost().
void quitAfterLosingTheDisplay(const char* what);

// Whether the display's server went away: from then on no window can be hidden or shown, and a
// request that went out unanswered must not count as done.
bool displayLost();

}  // namespace desktop
