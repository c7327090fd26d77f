/*
 * Gives access to the popover's stored settings. It shares ownership of its content controller,
 * and changing the content or the behaviour leaves the shown flag as it is.
 */
#include "platform/model/popover.h"

namespace mac {

void NSPopover::setContentViewController(const std::shared_ptr<NSViewController>& controller) {
  state_->contentViewController = controller;
}
std::shared_ptr<NSViewController> NSPopover::contentViewController() const {
  return state_->contentViewController;
}
void NSPopover::setBehavior(NSPopoverBehavior behavior) {
  state_->behavior = behavior;
}
NSPopoverBehavior NSPopover::behavior() const {
  return state_->behavior;
}
bool NSPopover::isShown() const {
  return state_->shown;
}

}  // namespace mac
