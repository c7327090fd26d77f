#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/x11/app_window.h"
#include "platform/window.h"

namespace desktop {

// A small window of the app's own that offers choices: a menu (a column of items, closed by a
// click elsewhere) or an alert (its message over its buttons).
enum class ChoiceLayout { Menu, Alert };

struct ChoiceWindow {
  ChoiceLayout layout;
  std::string message;
  std::vector<std::string> choices;
  std::vector<x11::Rect> choiceFrames;  // in the window, from its top left
  std::unique_ptr<x11::AppWindow> window;
  std::optional<std::size_t> highlighted;  // the menu item under the pointer
  std::optional<std::size_t> chosen;
  bool dismissed = false;
  bool sheet = false;  // an alert that hangs from its window and holds up nothing else
};

// Shows the window (a menu's top left at AT; an alert modal for SHEETPARENT or the key window,
// dialog_owner.h) and runs the main loop until a choice is made or, for a menu, the user
// clicks elsewhere. The choice's index, none when dismissed.
std::optional<std::size_t> runChoiceWindow(ChoiceLayout layout, const std::string& message,
                                           const std::vector<std::string>& choices, x11::Point at,
                                           mac::NSWindow* sheetParent = nullptr);

// Shows an alert as a sheet of PARENT (dialog_owner.h; centred on the screen when PARENT is not
// on screen) and returns at once: the app goes on while it is up, and ANSWERED gets the index
// of the button the user chose, from the main loop.
void showSheet(const std::string& message, const std::vector<std::string>& choices,
               const std::shared_ptr<mac::NSWindow>& parent,
               std::function<void(std::size_t)> answered);

// Runs the main loop for a modal window of the app (a choice window, the file panel) until
// ANSWERED.
void runModalLoop(const std::function<bool()>& answered);

// How many modal windows are running their loops, one inside another; OBSERVER (when set)
// hears each one start, from inside its loop.
int modalDepth();
void setModalObserver(std::function<void()> observer);
// Whether the innermost modal window still waits for its answer (its loop may not have
// returned yet once it has one).
bool modalWindowWaiting();

// Closes the menu on screen as a click elsewhere does; false when the newest choice window that
// waits for its answer is not a menu, or there is none.
bool dismissShownMenu();

// The choice window on screen (the newest), or nullptr.
const ChoiceWindow* shownChoiceWindow();

// Where a choice of the window is on the screen, X coordinates; none when it is not there.
std::optional<x11::Rect> choiceFrameOnScreen(const ChoiceWindow& window, std::size_t index);

}  // namespace desktop
