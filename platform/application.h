#pragma once

#include <memory>
#include <string>

#include "platform/event.h"
#include "platform/notification_center.h"
#include "platform/responder.h"

namespace mac {

// What the application tells its delegate.
class NSApplicationDelegate {
 public:
  virtual ~NSApplicationDelegate() = default;
  virtual void applicationWillFinishLaunching(const std::shared_ptr<NSNotification>&) {}
  virtual void applicationDidFinishLaunching(const std::shared_ptr<NSNotification>&) {}
  virtual void applicationWillTerminate(const std::shared_ptr<NSNotification>&) {}
};

class NSWindow;

inline constexpr const char* NSApplicationDidChangeScreenParametersNotification =
    "NSApplicationDidChangeScreenParametersNotification";

class NSApplication : public NSResponder {
 public:
  NSApplication();
  ~NSApplication() override;
  static std::shared_ptr<NSApplication> sharedApplication();

  Id delegate() const;
  void setDelegate(const Id& delegate);

  // Makes the app the frontmost application.
  void activateIgnoringOtherApps(bool ignoringOtherApps);
  // The window that takes key presses and is first on the responder chain, or nullptr.
  std::shared_ptr<NSWindow> keyWindow() const;
  // Ends the app's process once the current event has been handled.
  void terminate(const Id& sender);
  // The event being handled, or nullptr.
  std::shared_ptr<NSEvent> currentEvent() const;

  // Sends an action: to `target` when given, else along the responder chain (the key window's
  // responders, the application, then its delegate). False when nobody answers to it.
  bool sendAction(const std::string& action, const Id& target, const Id& sender);

  // What the host keeps for the application; each host defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Loads the main interface named by the bundle, which creates the delegate, launches the app
// and runs its event loop until the app terminates.
int NSApplicationMain(int argc, char** argv);

}  // namespace mac
