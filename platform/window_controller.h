#pragma once

#include <memory>

#include "platform/responder.h"
#include "platform/window.h"

namespace mac {

// Manages one window; the window knows its controller back and passes on to it the events
// that nothing in the window handles.
class NSWindowController : public NSResponder {
 public:
  NSWindowController();
  ~NSWindowController() override;

  // The window, loaded from the interface archive on first use.
  std::shared_ptr<NSWindow> window();
  void setWindow(const std::shared_ptr<NSWindow>& window);

  // Shows the window in front of the others and makes it key.
  void showWindow(const Id& sender);
  // Closes the window.
  void close();

  // What the host keeps for the controller; each host defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
