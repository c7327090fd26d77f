/*
 * Serves tests that need a popover to show but do not care what is in it: wraps a bare view in a
 * view controller and gives that to a new popover.
 */
#pragma once

#include <memory>

#include "platform/model/view_controller.h"
#include "platform/popover.h"
#include "platform/view.h"

// A popover whose content is a plain 100 × 80 view.
inline std::shared_ptr<mac::NSPopover> makePlainPopover() {
  auto controller = std::make_shared<mac::NSViewController>();
  auto content = std::make_shared<mac::NSView>();
  content->setFrame(mac::NSMakeRect(0, 0, 100, 80));
  mac::NSViewController::State::of(*controller).view = content;
  auto popover = std::make_shared<mac::NSPopover>();
  popover->setContentViewController(controller);
  return popover;
}
