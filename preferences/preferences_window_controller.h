#pragma once

#include <functional>
#include <memory>

#include "platform/coder.h"
#include "platform/event.h"
#include "platform/window_controller.h"

// The preferences window's controller. It captures a new shortcut: after a Record button of
// the general pane, the next suitable key press that reaches the window is stored and
// registered as that shortcut.
class preferencesWindowController : public mac::NSWindowController {
 public:
  static mac::Id initWithCoder(mac::NSCoder& coder);

  void keyDown(const std::shared_ptr<mac::NSEvent>& event) override;
  // Tells the user to use a different key combination, then captures the same shortcut anew.
  // Called whenever the system refuses to register a hotkey.
  void showKeyCombinationAlert();

 private:
  // The sheet on the window; `whenDismissed` runs once the user has pressed OK.
  void showAlert(std::function<void()> whenDismissed);
};
