#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "controls/c_toggle_button.h"
#include "platform/desktop/x11/geometry.h"
#include "platform/view.h"
#include "platform/window.h"

// The app's views that the desktop's console acts on and reads, found as a person finds them
// on screen.

// The popover switch of that tag, while the popover shows.
std::shared_ptr<CToggleButton> shownSwitch(std::int64_t tag);

// The key window when it is the preferences window (it holds the shortcut rows).
std::shared_ptr<mac::NSWindow> keyPreferencesWindow();
// The preferences window as last seen as the key window, shown or not; nullptr before.
std::shared_ptr<mac::NSWindow> preferencesWindow();

// Where the centre of a view is on the screen, in a window at WINDOW (X coordinates).
std::optional<x11::Point> centreOnScreen(const mac::NSView& view, std::optional<x11::Rect> window);
