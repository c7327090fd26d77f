#pragma once

#include <memory>

#include "platform/window.h"

namespace mac {

// The window's settings, its content and its controllers. Where the window is on screen (its
// frame, level, title, ordering) is the host's part: each host defines State::Host, and the
// window's constructor and destructor, which make and end it.
struct NSWindow::State {
  NSWindowStyleMask styleMask = NSWindowStyleMaskBorderless;
  std::shared_ptr<NSScreen> screen;
  bool canHide = true;
  bool excludedFromWindowsMenu = false;
  bool hidesOnDeactivate = false;
  bool restorable = true;
  NSWindowAnimationBehavior animationBehavior = NSWindowAnimationBehavior::Default;
  std::shared_ptr<NSView> contentView;
  std::shared_ptr<NSViewController> contentViewController;
  std::weak_ptr<NSWindowController> windowController;

  struct Host;
  std::unique_ptr<Host> host;

  static State& of(NSWindow& window) { return *window.state_; }
};

}  // namespace mac
