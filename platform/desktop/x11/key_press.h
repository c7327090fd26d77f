#pragma once

#include <memory>

#include "platform/desktop/x11/input_events.h"
#include "platform/event.h"

namespace desktop {

// The key-down event of a key going down; nullptr for a modifier key alone or a key the Mac's
// keyboard lacks.
std::shared_ptr<mac::NSEvent> keyDownEvent(const x11::KeyEvent& key);
// A key going down in one of the app's windows: a key-down event to the app's key window.
void sendKeyDown(const x11::KeyEvent& key);

}  // namespace desktop
