#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/system_notification_center.h"
#include "platform/sim/system_version.h"

namespace sim {

// Control Center, as a user (or UI scripting) reaches it. From macOS 12 on, its menu bar item
// "Focus" opens the Focus menu, whose checkbox "Do Not Disturb" switches that Focus.
class ControlCenter {
 public:
  static constexpr const char* kProcessName = "ControlCenter";
  static constexpr const char* kFocusItem = "Focus";
  static constexpr const char* kDoNotDisturbCheckbox = "Do Not Disturb";
  static constexpr int kEscapeKeyCode = 53;

  ControlCenter(const SystemVersion& system, SystemNotificationCenter& notificationCenter);

  // Opens the item's menu; false when its menu bar number `menuBar` has no such item.
  bool clickMenuBarItem(int menuBar, const std::string& item);
  // 1 or 0; nothing when no open menu has that checkbox.
  std::optional<int> checkboxValue(const std::string& checkbox) const;
  // Flips the checkbox of the open menu; false when no open menu has it.
  bool clickCheckbox(const std::string& checkbox);
  void pressKeyCode(int keyCode);

  // The menu on screen: "Focus", or nothing.
  const std::optional<std::string>& openMenu() const { return openMenu_; }
  // What happened in its menus, oldest first: "open Focus", "click Do Not Disturb",
  // "close Focus".
  const std::vector<std::string>& menuEvents() const { return menuEvents_; }
  // The same, emptying the record: a long session lets go of what it has seen.
  std::vector<std::string> takeMenuEvents() { return std::exchange(menuEvents_, {}); }

 private:
  bool focusMenuHas(const std::string& checkbox) const;

  const SystemVersion& system_;
  SystemNotificationCenter& notificationCenter_;
  std::optional<std::string> openMenu_;
  std::vector<std::string> menuEvents_;
};

}  // namespace sim
