#pragma once

#include <memory>

#include "platform/popover.h"

namespace mac {

// The popover's content and behaviour and whether it is shown. Where it is shown is the
// host's part (State::Host); each host defines it, and the popover's constructor, destructor,
// showRelativeToRect and performClose.
struct NSPopover::State {
  std::shared_ptr<NSViewController> contentViewController;
  NSPopoverBehavior behavior = NSPopoverBehavior::ApplicationDefined;
  bool shown = false;
  // The user clicked in the shown popover: it has the keyboard (popover_keyboard.h) until it
  // closes or a window becomes key, and Tab has put it on KEYVIEW. (The desktop's X server
  // keeps the keyboard's focus itself: there only the key view counts.)
  bool hasKeyboard = false;
  std::weak_ptr<NSView> keyView;

  struct Host;
  std::unique_ptr<Host> host;

  static State& of(NSPopover& popover) { return *popover.state_; }
};

}  // namespace mac
