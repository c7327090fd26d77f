#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/geometry.h"
#include "platform/desktop/x11/input_events.h"

namespace x11 {

enum class WindowKind {
  Popup,   // popover, menu: placed exactly, above everything, not managed by the window manager
  Dialog,  // alerts, the file panel: managed, with a title bar, type DIALOG
  Normal,  // the preferences window: managed, with a title bar, type NORMAL
  DesktopLayer,  // the desktop cover: above the desktop's icons, below every normal window,
                 // on every workspace, in no taskbar or pager
  Bar,           // a bar of the app's own along a monitor's top edge, above other windows
};

struct WindowCallbacks {
  std::function<void(const MouseEvent&)> mouse;
  std::function<void(const KeyEvent&)> key;
  std::function<void()> closeRequested;  // the window manager's close button or shortcut
  std::function<void(Point rootLocation)> clickedOutside;  // while the pointer is grabbed
  // The pointer moved over the window (from its top left); only asked for when set.
  std::function<void(Point location)> pointerMoved;
};

// A window of the app with what it shows held in an image (the window's pixels, at
// its size in pixels, drawn on in points), so that it can be painted again whenever the
// server asks.
struct AppWindow {
  Connection& connection;
  WindowId id = 0;
  WindowKind kind;
  Rect frame;  // X coordinates in points: the pixels over the connection's scale
  cairo_surface_t* image = nullptr;
  WindowCallbacks callbacks;
  bool shown = false;
  bool pointerGrabbed = false;
  bool keyboardGrabbed = false;
  // A cover the window manager would not keep where it belongs, put in its layer by the app
  // itself: not managed (override-redirect), stacked right above the desktop's window.
  bool ownLayer = false;
  // While the app stacks the cover itself: the desktop's window it is stacked above, and the
  // listener to the root's children, which may come over it later.
  WindowId desktopBelow = 0;
  ListenerId rootListener = 0;
  std::string title;
  ListenerId listener = 0;
  // In a 32-bit visual with alpha, for a compositing manager to blend with what is under it:
  // the image's transparent pixels show through. Its colormap and visual, while it is.
  bool translucent = false;
  unsigned long colormap = 0;
  unsigned long visualId = 0;

  AppWindow(Connection& connection, WindowKind kind) : connection(connection), kind(kind) {}
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;
  ~AppWindow();
};

// TRANSLUCENT asks for a visual with alpha (compositor.h says when it is blended); without one
// on the screen the window is opaque (window.translucent says which it got).
std::unique_ptr<AppWindow> createWindow(Connection& connection, WindowKind kind, Rect frame,
                                        const std::string& title, WindowCallbacks callbacks = {},
                                        bool translucent = false);

// The title the window manager shows in the window's title bar and lists.
void setWindowTitle(AppWindow& window, const std::string& title);
// Makes a dialog belong to OWNER (WM_TRANSIENT_FOR), modal for it: the window manager keeps
// it above its owner. Before the dialog is first shown.
void makeModalFor(AppWindow& window, const AppWindow& owner);

void showWindow(AppWindow& window);
void hideWindow(AppWindow& window);
// Moves and resizes the window; the image is made anew, blank, when the size changes.
void setWindowFrame(AppWindow& window, Rect frame);

// Where the window really is on the screen, as the server has it (a window manager may have
// moved it), in X coordinates; none while it is not on screen (also while the window manager
// has not yet shown it).
std::optional<Rect> windowFrameOnScreen(AppWindow& window);

// Cuts the window to the area that OUTLINE fills (a path in the window, from its top left):
// the rest shows what is under it (the X shape extension). Before it is shown or while.
void setWindowShape(AppWindow& window, const std::function<void(cairo_t*)>& outline);

// Draw into window.image, then present it.
void presentWindow(AppWindow& window);

// Gives the window the keyboard focus (through the window manager when there is one).
void focusWindow(AppWindow& window);

// The popover's transient behaviour: until the window hides or the grab is released, a click
// anywhere outside the app's windows reaches callbacks.clickedOutside (and no other client).
// False when another client holds the pointer.
bool grabPointer(AppWindow& window);
void releasePointer(AppWindow& window);

// A menu's or the popover's keys: until the window hides or the grab is released, every key
// goes to callbacks.key (the global shortcuts still reach theirs, connection.h). False when
// another client holds the keyboard.
bool grabKeyboard(AppWindow& window);
void releaseKeyboard(AppWindow& window);

}  // namespace x11
