#pragma once

#include <memory>
#include <vector>

#include "platform/event.h"
#include "platform/popover.h"
#include "platform/responder.h"
#include "platform/view.h"

namespace model {

// The popover's keyboard, the same on every host: once a click in the shown popover has given
// it the keyboard, Tab and Shift-Tab move between the views that take it (the switches), the
// key view gets the other keys (Space flips a switch as a click does), and Escape closes it.

// The views in CONTENT that take the keyboard, in the order Tab goes through them: top to
// bottom, then left to right, as a window's key-view loop. Hidden views and what they hold
// are left out.
std::vector<std::shared_ptr<mac::NSView>> keyViewLoop(const std::shared_ptr<mac::NSView>& content);

// A press on VIEW: when it is in the shown popover's content, the popover has the keyboard.
void popoverClicked(mac::NSPopover& popover, const mac::NSView& view);
// What takes the key presses while the popover has the keyboard; nullptr when it has not.
std::shared_ptr<mac::NSResponder> popoverKeyResponder(mac::NSPopover& popover);
// A key going down while the popover has the keyboard.
void popoverKeyDown(mac::NSPopover& popover, const std::shared_ptr<mac::NSEvent>& event);
// The view the keyboard focus ring goes around: the key view while the popover shows.
std::shared_ptr<mac::NSView> popoverFocusedView(mac::NSPopover& popover);
// The popover closed, or another of the app's windows became key: its keyboard and key view go.
void popoverLostKeyboard(mac::NSPopover& popover);

}  // namespace model
