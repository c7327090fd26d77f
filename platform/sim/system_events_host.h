#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/sim/audio_hardware.h"
#include "platform/sim/control_center.h"
#include "platform/scripting/scripting_host.h"
#include "platform/sim/system_notification_center.h"

namespace sim {

// What scripts reach on this Mac: System Events (UI scripting of Control Center, key presses)
// and the standard additions (the microphone's input volume, notification banners).
class SystemEventsHost : public scripting::ScriptingHost {
 public:
  // Reads "assistiveAccess" from the world description; throws std::invalid_argument when it
  // is malformed. The microphone is the audio hardware's.
  SystemEventsHost(const nlohmann::json& description, std::string clientProcessName,
                   ControlCenter& controlCenter, SystemNotificationCenter& notificationCenter,
                   AudioHardware& audio);

  // The user grants or revokes the app's assistive access (UI scripting) in System Settings.
  void setAssistiveAccess(bool granted) { assistiveAccess_ = granted; }

  std::string clientProcessName() const override { return clientProcessName_; }
  bool hasAssistiveAccess() const override { return assistiveAccess_; }
  bool hasApplicationProcess(const std::string& process) const override;
  bool clickMenuBarItem(const std::string& process, int menuBar, const std::string& item) override;
  std::optional<int> menuCheckboxValue(const std::string& process,
                                       const std::string& checkbox) const override;
  bool clickMenuCheckbox(const std::string& process, const std::string& checkbox) override;
  void pressKeyCode(int keyCode) override;

  // The microphone's input volume; setting it, by script or by other means, keeps it in 0...100.
  int inputVolume() const override { return audio_.inputVolume(); }
  void setInputVolume(int volume) override;
  void displayNotification(const std::string& text) override;

 private:
  std::string clientProcessName_;
  ControlCenter& controlCenter_;
  SystemNotificationCenter& notificationCenter_;
  AudioHardware& audio_;
  bool assistiveAccess_;
};

}  // namespace sim
