#pragma once

#include <optional>
#include <string>

#include "platform/desktop/services/sound_server.h"
#include "platform/desktop/system_notification_center.h"
#include "platform/scripting/scripting_host.h"

namespace desktop {

// What scripts reach on the desktop. Control Center's Focus menu, opened by UI scripting, has
// the "Do Not Disturb" checkbox, which is the desktop's own Do Not Disturb; the microphone's
// input volume is the sound server's default source; a notification is a desktop
// notification. The desktop asks for no assistive access.
class SystemEventsHost : public scripting::ScriptingHost {
 public:
  static constexpr const char* kControlCenter = "ControlCenter";
  static constexpr const char* kFocusItem = "Focus";
  static constexpr const char* kDoNotDisturbCheckbox = "Do Not Disturb";
  static constexpr int kEscapeKeyCode = 53;

  SystemEventsHost(SystemNotificationCenter& notificationCenter, services::SoundServer& sound)
      : notificationCenter_(notificationCenter), sound_(sound) {}

  std::string clientProcessName() const override { return notificationCenter_.sender(); }
  bool hasAssistiveAccess() const override { return true; }
  bool hasApplicationProcess(const std::string& process) const override;
  bool clickMenuBarItem(const std::string& process, int menuBar, const std::string& item) override;
  std::optional<int> menuCheckboxValue(const std::string& process,
                                       const std::string& checkbox) const override;
  bool clickMenuCheckbox(const std::string& process, const std::string& checkbox) override;
  void pressKeyCode(int keyCode) override;

  // A sound server that cannot be reached makes the script fail.
  int inputVolume() const override;
  void setInputVolume(int volume) override;
  void displayNotification(const std::string& text) override;

 private:
  bool focusMenuHas(const std::string& process, const std::string& checkbox) const;

  SystemNotificationCenter& notificationCenter_;
  services::SoundServer& sound_;
  bool focusMenuOpen_ = false;
};

}  // namespace desktop
