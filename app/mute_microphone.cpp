#include "app/shortcut_actions.h"
#include "platform/diagnostics.h"
#include "platform/run_loop.h"

// The mute-microphone shortcut. The microphone itself is muted and unmuted through System
// Events, which lands with the scripting component.
void onMuteMicShortcut() {
  writeLine("Pressed at " + currentDateDescription());
}
