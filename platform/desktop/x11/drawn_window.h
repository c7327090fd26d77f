#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/event_loop.h"
#include "platform/desktop/x11/app_window.h"
#include "platform/desktop/x11/mac_coordinates.h"
#include "platform/geometry.h"
#include "platform/view.h"

namespace desktop {

// One of the app's real windows showing a view tree: the renderer draws the content view into
// the X window, mouse presses reach the view under the pointer (its release goes to the view
// that took the press), key presses reach KEY.
struct DrawnWindow {
  std::unique_ptr<x11::AppWindow> window;
  std::shared_ptr<mac::NSView> content;
  std::weak_ptr<mac::NSView> pressed;
  std::function<void(const x11::KeyEvent&)> key;
  std::function<void(x11::Point rootLocation)> clickedOutside;
  std::function<void()> closeRequested;
  // Where the content view is in the window, and what the window shows around it (the
  // popover's border and arrow), drawn over the content; none: the content is the window.
  x11::Point contentOrigin{};
  std::function<void(cairo_t*)> paintFrame;
  // Whether a press in the window gives it the keyboard focus (the popover, which becomes
  // the key window when the user clicks in it, and only then).
  bool focusOnPress = false;
  // How many dialogs modal for the window are shown: while any is, it takes no clicks or keys,
  // and the window manager's close button does not close it.
  int modalDialogs = 0;
  // How often the window has been drawn, and when last (what it shows is window->image).
  std::uint64_t draws = 0;
  desktop::Clock::time_point lastDrawn{};

  DrawnWindow() = default;
  DrawnWindow(const DrawnWindow&) = delete;
  DrawnWindow& operator=(const DrawnWindow&) = delete;
  ~DrawnWindow();
};

// TRANSLUCENT: in a visual with alpha, where the screen has one (x11::createWindow).
std::unique_ptr<DrawnWindow> createDrawnWindow(x11::WindowKind kind, x11::Rect frame,
                                               const std::string& title, bool translucent = false);

// What a window showing CONTENT shows at TIME, painted on CR.
void paintWindowContent(cairo_t* cr, const mac::NSView& content, desktop::Clock::time_point time);

// Draws every shown window's content anew (after anything has happened on the main loop).
void redrawWindows();

// Runs the main loop until DONE says so, the app terminates or (when given) the time UNTIL
// has come: what NSApplication's run and modal sessions do. Between the things it does, the
// windows that show an animation are drawn once per frame.
void runLoopUntil(const std::function<bool()>& done,
                  std::optional<desktop::Clock::time_point> until = std::nullopt);

// Mac modifier flags of an X key or button state.
unsigned long macModifierFlags(unsigned int xState);

}  // namespace desktop
