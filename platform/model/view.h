/*
 * Holds the data behind a view, which State::of opens to the model.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/view.h"

namespace mac {

struct NSView::State {
  NSRect frame;
  bool hidden = false;
  std::string identifier;
  // Weak, because the parent's subviews already own this view; a strong pointer back would keep
  // both alive.
  std::weak_ptr<NSView> superview;
  std::weak_ptr<NSWindow> window;
  std::vector<std::shared_ptr<NSView>> subviews;
  std::shared_ptr<CALayer> layer;
  std::shared_ptr<NSShadow> shadow;
  bool acceptsTouchEvents = false;
  bool translatesAutoresizingMask = true;
  // The active constraints whose nearest common ancestor the view is.
  std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;

  static State& of(NSView& view) { return *view.state_; }
};

}  // namespace mac
