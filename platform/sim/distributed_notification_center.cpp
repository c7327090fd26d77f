/*
 * Connects the app's distributed notification centre to the simulated world. Posting packs the
 * arguments into one record and hands it to the world's distributed notifications. The centre
 * object is kept in the current process's state, not in a global.
 */
#include "platform/distributed_notification_center.h"

#include "platform/sim/distributed_notifications.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {
struct DistributedCenterState {
  std::shared_ptr<NSDistributedNotificationCenter> center =
      std::make_shared<NSDistributedNotificationCenter>();
};
}  // namespace

std::shared_ptr<NSDistributedNotificationCenter> NSDistributedNotificationCenter::defaultCenter() {
  return sim::World::current().process().state<DistributedCenterState>().center;
}

void NSDistributedNotificationCenter::postNotificationName(
    const std::string& name, const std::optional<std::string>& object,
    const std::optional<Value::Dictionary>& userInfo, bool deliverImmediately) {
  sim::World::current().distributedNotifications().post(
      {name, object, userInfo, deliverImmediately});
}
