#include "platform/distributed_notification_center.h"

#include "platform/cf_preferences.h"
#include "platform/desktop/desktop_services.h"

using namespace mac;

// Nothing else on the desktop listens: the one notification that means something here is the
// notification centre's "reread your preferences", which the host answers itself.

std::shared_ptr<NSDistributedNotificationCenter> NSDistributedNotificationCenter::defaultCenter() {
  static const auto center = std::make_shared<NSDistributedNotificationCenter>();
  return center;
}

void NSDistributedNotificationCenter::postNotificationName(const std::string& name,
                                                           const std::optional<std::string>&,
                                                           const std::optional<Value::Dictionary>&,
                                                           bool) {
  using desktop::SystemNotificationCenter;
  if (name != SystemNotificationCenter::kPreferencesChanged) return;
  desktop::DesktopServices& services = desktop::DesktopServices::current();
  services.notificationCenter().rereadPreferences(
      services.preferences().values({SystemNotificationCenter::kPreferencesDomain,
                                     kCFPreferencesCurrentUser, kCFPreferencesCurrentHost}));
}
