#pragma once

#include "app/mute_microphone.h"

// The key-down actions of the two global shortcuts (the other one, onMuteMicShortcut, is the
// microphone's). Plain functions: they reach the rest of the app through its globals.
void onToggleAppShortcut();
