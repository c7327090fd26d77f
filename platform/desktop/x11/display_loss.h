#pragma once

namespace desktop {

// The termination signals and the X server going away quit the app as its Quit item does (see
// termination.h).
void quitOnTerminationSignalsAndALostDisplay();

}  // namespace desktop
