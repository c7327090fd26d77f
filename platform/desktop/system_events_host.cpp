/*
 * Carries out what scripts ask of the menu bar, the keyboard, the input volume and notifications.
 * The Focus menu is nothing but the flag focusMenuOpen_: a script has to click the menu bar item
 * before it can read or click the checkbox, and Escape closes the menu again. Menu calls report
 * failure in their return value, while the volume calls throw a ScriptError.
 */
#include "platform/desktop/system_events_host.h"

#include "platform/desktop/desktop_errors.h"
#include "platform/scripting/script_error.h"

namespace desktop {

namespace {

// The script fails as it does when the volume settings cannot be had; the reason goes to
// standard error.
[[noreturn]] void failVolumeSettings(const services::Error& error) {
  // Reported before the throw, since the ScriptError does not carry the reason.
  reportDesktopError(error);
  throw scripting::ScriptError(scripting::error_number::kCantGet, "Can’t get volume settings.");
}

}  // namespace

bool SystemEventsHost::hasApplicationProcess(const std::string& process) const {
  return process == kControlCenter;
}

bool SystemEventsHost::clickMenuBarItem(const std::string& process, int menuBar,
                                        const std::string& item) {
  // A click on an already open menu leaves it open; it does not toggle.
  if (process != kControlCenter || menuBar != 1 || item != kFocusItem) return false;
  focusMenuOpen_ = true;
  return true;
}

std::optional<int> SystemEventsHost::menuCheckboxValue(const std::string& process,
                                                       const std::string& checkbox) const {
  if (!focusMenuHas(process, checkbox)) return std::nullopt;
  std::optional<bool> on = notificationCenter_.doNotDisturb();
  // The caller cannot tell an unreadable setting from a closed menu: both give nothing.
  if (!on) return std::nullopt;
  return *on ? 1 : 0;
}

bool SystemEventsHost::clickMenuCheckbox(const std::string& process, const std::string& checkbox) {
  if (!focusMenuHas(process, checkbox)) return false;
  std::optional<bool> on = notificationCenter_.doNotDisturb();
  // Switches to the opposite of the state just read, so an unknown state changes nothing and
  // returns false. The menu stays open, and a second click switches back.
  return on && notificationCenter_.switchDoNotDisturb(!*on);
}

void SystemEventsHost::pressKeyCode(int keyCode) {
  if (keyCode == kEscapeKeyCode) focusMenuOpen_ = false;
}

int SystemEventsHost::inputVolume() const {
  auto volume = sound_.defaultSourceVolume();
  if (!volume.ok()) failVolumeSettings(volume.error());
  return volume.value();
}

void SystemEventsHost::setInputVolume(int volume) {
  services::Status status = sound_.setDefaultSourceVolume(volume);
  if (!status.ok()) failVolumeSettings(status.error());
}

void SystemEventsHost::displayNotification(const std::string& text) {
  notificationCenter_.postBanner(text);
}

bool SystemEventsHost::focusMenuHas(const std::string& process, const std::string& checkbox) const {
  return focusMenuOpen_ && process == kControlCenter && checkbox == kDoNotDisturbCheckbox;
}

}  // namespace desktop
