#pragma once

#include "platform/desktop/x11/input_events.h"

namespace desktop {

// A key going down in one of the app's windows: a key-down event to the app's key window.
void sendKeyDown(const x11::KeyEvent& key);

}  // namespace desktop
