#pragma once

#include "platform/window.h"

namespace model {

// The window stops being the app's key window, if it is: as it leaves the screen.
void resignKeyWindow(mac::NSWindow& window);

}  // namespace model
