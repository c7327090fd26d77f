#pragma once

#include <string>

#include "platform/value.h"

// Turns the system's Do Not Disturb on or off: before macOS 12 through the notification
// centre's preferences, from then on through Control Center's Focus menu.
void enableDoNotDisturb();
void disableDoNotDisturb();

// The record's part for turning it on.
mac::Value::Dictionary doNotDisturbPartAboutToChange();

struct PutBackReport;
// At launch: turns off the Do Not Disturb an earlier run turned on.
void finishRecordedDoNotDisturb(const mac::Value::Dictionary& part, PutBackReport& report);

// Compiles and runs the script to its end; a failure's error dictionary goes to standard output.
void runAppleScript(const std::string& text);

// The script that opens the Focus menu, clicks Do Not Disturb unless it already is `on`, and
// closes the menu again.
std::string focusMenuScript(bool on);
