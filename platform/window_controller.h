#pragma once

#include <functional>
#include <memory>

#include "platform/responder.h"
#include "platform/window.h"

namespace mac {

// Manages one window; the window knows its controller back and passes on to it the events
// that nothing in the window handles.
class NSWindowController : public NSResponder {
 public:
  using WindowLoader = std::function<std::shared_ptr<NSWindow>()>;

  // The window, loaded from the interface archive on first use.
  std::shared_ptr<NSWindow> window();
  void setWindow(const std::shared_ptr<NSWindow>& window);

  // Shows the window in front of the others and makes it key.
  void showWindow(const Id& sender);
  // Closes the window.
  void close();

  // Set by the storyboard that instantiated the controller.
  void setWindowLoader(WindowLoader loader) { loader_ = std::move(loader); }

 private:
  WindowLoader loader_;
  std::shared_ptr<NSWindow> window_;
};

}  // namespace mac
