/*
 * Records each notification first, so observers already find it in posted(), then calls the
 * observers of exactly that name in the order they were added.
 */
#include "platform/sim/distributed_notifications.h"

using namespace mac;

namespace sim {

void DistributedNotifications::addObserver(const std::string& name, Observer observer) {
  observers_.emplace(name, std::move(observer));
}

void DistributedNotifications::post(const DistributedNotification& notification) {
  posted_.push_back(notification);
  const auto [first, last] = observers_.equal_range(notification.name);
  for (auto observer = first; observer != last; ++observer) observer->second(notification);
}

}  // namespace sim
