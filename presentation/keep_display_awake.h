#pragma once

// Keeping the display awake for presentation mode: the app holds a power assertion that keeps
// the display from sleeping while the user is idle, and lets go of it afterwards. The operations
// are the controller's (ViewController::keepDisplayAwake, ViewController::allowDisplaySleep),
// since the controller keeps the assertion between the two.

#include "platform/value.h"

struct PutBackReport;

// What the system shows as the reason the display stays on.
inline constexpr const char* kDisplayAwakeAssertionName = "Stagecurtain presentation mode";

// The record's part while the assertion is held; what the host changed for it is the host's to
// keep.
mac::Value::Dictionary displayAwakePart();

// After a crash: the system let go of the process's assertions when it ended, and what the host
// changed to keep the display on is the host's to put back; the line only says it ended.
void finishRecordedDisplayAwake(const mac::Value::Dictionary& part, PutBackReport& report);
