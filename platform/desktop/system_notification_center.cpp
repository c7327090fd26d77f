/*
 * Joins the desktop's Do Not Disturb to its notifications and records each banner, shown or not.
 * The switch is asked anew each time, not remembered.
 */
#include "platform/desktop/system_notification_center.h"

#include "platform/desktop/desktop_errors.h"
#include "platform/desktop/services/notifications.h"

namespace desktop {

std::optional<bool> SystemNotificationCenter::doNotDisturb() const {
  auto on = doNotDisturb_.isOn();
  if (!on.ok()) {
    reportDesktopError(on.error());
    return std::nullopt;
  }
  return on.value();
}

bool SystemNotificationCenter::switchDoNotDisturb(bool on) {
  services::Status status = doNotDisturb_.set(on);
  if (!status.ok()) reportDesktopError(status.error());
  return status.ok();
}

void SystemNotificationCenter::rereadPreferences(const mac::Value::Dictionary& values) {
  auto found = values.find("doNotDisturb");
  // A missing key switches Do Not Disturb off, too.
  switchDoNotDisturb(found != values.end() && found->second.asBool() == true);
}

void SystemNotificationCenter::postBanner(const std::string& text) {
  // An unknown state counts as off, so the banner is still tried.
  if (doNotDisturb().value_or(false)) {
    banners_.push_back({text, false});
    return;
  }
  auto sent = services::showNotification({sender_, text, ""});
  if (!sent.ok()) reportDesktopError(sent.error());
  banners_.push_back({text, sent.ok()});
}

}  // namespace desktop
