/*
 * Models the Focus menu as one piece of state, openMenu_: a click on the item sets it, the
 * checkbox can be read or clicked only while it is set, and Escape clears it. The Do Not Disturb
 * setting itself lives in the notification center, so changes made elsewhere show here.
 */
#include "platform/sim/control_center.h"

using namespace mac;

namespace sim {

ControlCenter::ControlCenter(const SystemVersion& system,
                             SystemNotificationCenter& notificationCenter)
    : system_(system), notificationCenter_(notificationCenter) {}

bool ControlCenter::clickMenuBarItem(int menuBar, const std::string& item) {
  if (menuBar != 1 || item != kFocusItem || !system_.isAtLeast(kFirstVersionWithFocus)) {
    return false;
  }
  // Clicking the item while its menu is open leaves it open and records another "open Focus".
  openMenu_ = item;
  menuEvents_.push_back("open " + item);
  return true;
}

std::optional<int> ControlCenter::checkboxValue(const std::string& checkbox) const {
  if (!focusMenuHas(checkbox)) return std::nullopt;
  return notificationCenter_.doNotDisturb() ? 1 : 0;
}

bool ControlCenter::clickCheckbox(const std::string& checkbox) {
  if (!focusMenuHas(checkbox)) return false;
  // The menu stays open after the click, until Escape.
  notificationCenter_.switchDoNotDisturb(!notificationCenter_.doNotDisturb());
  menuEvents_.push_back("click " + checkbox);
  return true;
}

void ControlCenter::pressKeyCode(int keyCode) {
  if (keyCode != kEscapeKeyCode || !openMenu_) return;
  menuEvents_.push_back("close " + *openMenu_);
  openMenu_.reset();
}

bool ControlCenter::focusMenuHas(const std::string& checkbox) const {
  // With no menu open, the empty optional compares unequal to the item's name.
  return openMenu_ == kFocusItem && checkbox == kDoNotDisturbCheckbox;
}

}  // namespace sim
