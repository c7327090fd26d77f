#pragma once

#include <optional>
#include <vector>

#include "platform/desktop/x11/geometry.h"
#include "platform/window.h"

namespace desktop {

// Every window of the app that exists, shown or not, oldest first.
const std::vector<mac::NSWindow*>& appWindows();

// Where the app's window really is on the screen (X coordinates); none while it is not shown.
std::optional<x11::Rect> windowFrameOnScreen(mac::NSWindow& window);

// The real window of the app's window; none until it first goes on screen.
struct DrawnWindow;
DrawnWindow* drawnWindowOf(mac::NSWindow& window);

// Asks the window manager to make the app's window the active one, when it is made real.
void activateWindow(mac::NSWindow& window);

// Asks the window manager to close the app's window, as the user would with its close button;
// false when the window is not on screen.
bool askWindowManagerToClose(mac::NSWindow& window);

}  // namespace desktop
