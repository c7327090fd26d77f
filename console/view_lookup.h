#pragma once

#include <memory>
#include <string_view>

#include "platform/view.h"
#include "platform/window.h"

// Finding the app's controls in a view tree as the consoles of both hosts do.

// The view of that identifier at or below ROOT; nullptr when there is none.
std::shared_ptr<mac::NSView> viewWithIdentifier(const std::shared_ptr<mac::NSView>& root,
                                                std::string_view identifier);

// Whether the view or one of its superviews is hidden.
bool hiddenOnScreen(const mac::NSView& view);

// The window's control of that identifier and kind; nullptr when it has none.
template <class View>
std::shared_ptr<View> controlIn(const mac::NSWindow& window, std::string_view identifier) {
  return std::dynamic_pointer_cast<View>(viewWithIdentifier(window.contentView(), identifier));
}
