#include "platform/sim/system_events_host.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

namespace {

bool assistiveAccessIn(const nlohmann::json& description) {
  const nlohmann::json& granted = description.at("assistiveAccess");
  if (!granted.is_boolean()) {
    throw std::invalid_argument("assistiveAccess: " + granted.dump() + " is not true or false");
  }
  return granted.get<bool>();
}

int inputVolumeIn(const nlohmann::json& description) {
  const nlohmann::json& volume = description.at("audio").at("inputVolume");
  if (!volume.is_number_integer() || volume < 0 || volume > 100) {
    throw std::invalid_argument("audio.inputVolume: " + volume.dump() +
                                " is not a volume from 0 to 100");
  }
  return volume.get<int>();
}

}  // namespace

SystemEventsHost::SystemEventsHost(const nlohmann::json& description, ControlCenter& controlCenter,
                                   SystemNotificationCenter& notificationCenter)
    : controlCenter_(controlCenter),
      notificationCenter_(notificationCenter),
      assistiveAccess_(assistiveAccessIn(description)),
      inputVolume_(inputVolumeIn(description)) {}

// Control Center is the one process that UI scripting reaches here.
bool SystemEventsHost::hasApplicationProcess(const std::string& process) const {
  return process == ControlCenter::kProcessName;
}

bool SystemEventsHost::clickMenuBarItem(const std::string& process, int menuBar,
                                        const std::string& item) {
  return hasApplicationProcess(process) && controlCenter_.clickMenuBarItem(menuBar, item);
}

std::optional<int> SystemEventsHost::menuCheckboxValue(const std::string& process,
                                                       const std::string& checkbox) const {
  if (!hasApplicationProcess(process)) return std::nullopt;
  return controlCenter_.checkboxValue(checkbox);
}

bool SystemEventsHost::clickMenuCheckbox(const std::string& process, const std::string& checkbox) {
  return hasApplicationProcess(process) && controlCenter_.clickCheckbox(checkbox);
}

void SystemEventsHost::pressKeyCode(int keyCode) {
  controlCenter_.pressKeyCode(keyCode);
}

void SystemEventsHost::setInputVolume(int volume) {
  inputVolume_ = std::clamp(volume, 0, 100);
}

void SystemEventsHost::displayNotification(const std::string& text) {
  notificationCenter_.postBanner(text);
}

}  // namespace sim
