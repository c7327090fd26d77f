#include "platform/desktop/system_notification_center.h"

#include <iostream>

#include "platform/desktop/services/do_not_disturb.h"
#include "platform/desktop/services/notifications.h"

namespace desktop {

namespace {

// What the desktop's services report goes to standard error: standard output is the app's.
void report(const services::Error& error) {
  std::cerr << "desktop: " << error.message << "\n";
}

}  // namespace

std::optional<bool> SystemNotificationCenter::doNotDisturb() const {
  auto on = services::isDoNotDisturbOn();
  if (!on.ok()) {
    report(on.error());
    return std::nullopt;
  }
  return on.value();
}

bool SystemNotificationCenter::switchDoNotDisturb(bool on) {
  services::Status status = services::setDoNotDisturb(on);
  if (!status.ok()) report(status.error());
  return status.ok();
}

void SystemNotificationCenter::rereadPreferences(const mac::Value::Dictionary& values) {
  auto found = values.find("doNotDisturb");
  switchDoNotDisturb(found != values.end() && found->second.asBool() == true);
}

void SystemNotificationCenter::postBanner(const std::string& text) {
  if (doNotDisturb().value_or(false)) {
    banners_.push_back({text, false});
    return;
  }
  auto sent = services::showNotification({kSender, text, ""});
  if (!sent.ok()) report(sent.error());
  banners_.push_back({text, sent.ok()});
}

}  // namespace desktop
