#pragma once

#include <optional>
#include <string>

// Presentation mode that starts by itself: while the user wants it (a preference), the app looks
// every second whether a display mirrors another or the screen is shared, turns presentation
// mode on when that begins and off again when it ends, but only if it was this that turned it
// on. The operations are the controller's (ViewController::watchScreenExposure,
// ViewController::checkScreenExposure), which keeps the presentation's cause.

// What turned presentation mode on; nothing while it is off.
enum class PresentationCause { user, mirrored, shared };

// "user", "mirrored", "shared".
const char* presentationCauseName(PresentationCause cause);

// Whether others see the screen now: mirrored (some display mirrors another) before shared (a
// screen share or screen cast runs); nothing when neither.
std::optional<PresentationCause> screenExposure();

// The notification that says what happened: "Presentation mode on: the screen is mirrored",
// "Presentation mode off: the screen is no longer shared".
std::string presentationTriggerText(bool on, PresentationCause cause);
