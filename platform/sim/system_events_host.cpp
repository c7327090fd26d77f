/*
 * Passes scripting requests on to the simulated part that owns the state: UI scripting and key
 * presses to Control Center, the input volume to the audio hardware, banners to the notification
 * centre. Those three are held by reference and must outlive the host. Assistive access is only
 * reported to the caller; the click and checkbox calls do not test it themselves.
 */
#include "platform/sim/system_events_host.h"

#include <stdexcept>

using namespace mac;

namespace sim {

namespace {

bool assistiveAccessIn(const nlohmann::json& description) {
  const nlohmann::json& granted = description.at("assistiveAccess");
  // A missing key has already made at() throw the JSON library's own exception. Only a real
  // Boolean passes here, so 1 or "true" is refused, not converted.
  if (!granted.is_boolean()) {
    throw std::invalid_argument("assistiveAccess: " + granted.dump() + " is not true or false");
  }
  return granted.get<bool>();
}

}  // namespace

SystemEventsHost::SystemEventsHost(const nlohmann::json& description, std::string clientProcessName,
                                   ControlCenter& controlCenter,
                                   SystemNotificationCenter& notificationCenter,
                                   AudioHardware& audio)
    : clientProcessName_(std::move(clientProcessName)),
      controlCenter_(controlCenter),
      notificationCenter_(notificationCenter),
      audio_(audio),
      assistiveAccess_(assistiveAccessIn(description)) {}

// Control Center is the one process that UI scripting reaches here.
bool SystemEventsHost::hasApplicationProcess(const std::string& process) const {
  return process == ControlCenter::kProcessName;
}

bool SystemEventsHost::clickMenuBarItem(const std::string& process, int menuBar,
                                        const std::string& item) {
  // The process is tested first, so a click meant for another process returns false without
  // reaching Control Center.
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
  audio_.setInputVolume(volume);
}

void SystemEventsHost::displayNotification(const std::string& text) {
  notificationCenter_.postBanner(text);
}

}  // namespace sim
