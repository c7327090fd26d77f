#pragma once

// Keeping the display awake for presentation mode: the app holds a power assertion that keeps
// the display from sleeping while the user is idle, and lets go of it afterwards. The operations
// are the controller's (ViewController::keepDisplayAwake, ViewController::allowDisplaySleep),
// since the controller keeps the assertion between the two.

// What the system shows as the reason the display stays on.
inline constexpr const char* kDisplayAwakeAssertionName = "Stagecurtain presentation mode";
