#include "platform/notification_center.h"

#include <algorithm>

namespace mac {

void NSNotificationCenter::addObserver(const Id& observer, const std::string& selector,
                                       const std::string& name, const Id& object) {
  observations_.push_back({observer, observer.get(), selector, name, object, object == nullptr});
}

void NSNotificationCenter::removeObserver(const Id& observer, const std::string& name,
                                          const Id& object) {
  std::erase_if(observations_, [&](const Observation& observation) {
    return observation.identity == observer.get() && (name.empty() || observation.name == name) &&
           (object == nullptr || observation.object.lock() == object);
  });
}

void NSNotificationCenter::postNotificationName(const std::string& name, const Id& object,
                                                std::optional<Value::Dictionary> userInfo) {
  auto notification = std::make_shared<NSNotification>(name, object, std::move(userInfo));
  // Observers may add or remove observations while they run: deliver to a snapshot.
  const std::vector<Observation> snapshot = observations_;
  for (const Observation& observation : snapshot) {
    if (!observation.name.empty() && observation.name != name) continue;
    if (!observation.anyObject && observation.object.lock() != object) continue;
    if (auto observer = observation.observer.lock()) {
      observer->performSelector(observation.selector, notification);
    }
  }
}

int NSNotificationCenter::observationCount(const NSObject* observer,
                                           const std::string& name) const {
  return static_cast<int>(std::count_if(
      observations_.begin(), observations_.end(), [&](const Observation& observation) {
        return observation.identity == observer && observation.name == name &&
               !observation.observer.expired();
      }));
}

}  // namespace mac
