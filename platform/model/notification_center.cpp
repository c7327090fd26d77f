/*
 * Registers observers and delivers each posted notification to the matching ones before the post
 * returns, in order of registration. Observers are held weakly: one that has been destroyed is
 * skipped, but its entry stays until it is removed.
 */
#include "platform/model/notification_center.h"

#include <algorithm>

namespace mac {

NSNotificationCenter::NSNotificationCenter() : state_(std::make_unique<State>()) {}

NSNotificationCenter::~NSNotificationCenter() = default;

void NSNotificationCenter::addObserver(const Id& observer, const std::string& selector,
                                       const std::string& name, const Id& object) {
  // The raw pointer still identifies the observer after the weak one expires. The final flag
  // separates a registration for any object from one whose object has died, as both lock to null.
  // Registering twice delivers twice.
  state_->observations.push_back(
      {observer, observer.get(), selector, name, object, object == nullptr});
}

void NSNotificationCenter::removeObserver(const Id& observer, const std::string& name,
                                          const Id& object) {
  std::erase_if(state_->observations, [&](const State::Observation& observation) {
    // An empty name and a null object act as wildcards; given both, all of the observer's entries
    // go.
    return observation.identity == observer.get() && (name.empty() || observation.name == name) &&
           (object == nullptr || observation.object.lock() == object);
  });
}

void NSNotificationCenter::postNotificationName(const std::string& name, const Id& object,
                                                std::optional<Value::Dictionary> userInfo) {
  auto notification = std::make_shared<NSNotification>(name, object, std::move(userInfo));
  // Observers may add or remove observations while they run: deliver to a snapshot.
  const std::vector<State::Observation> snapshot = state_->observations;
  // An observer removed during delivery can still receive this notification; one added during it
  // waits for the next.
  for (const State::Observation& observation : snapshot) {
    if (!observation.name.empty() && observation.name != name) continue;
    if (!observation.anyObject && observation.object.lock() != object) continue;
    if (auto observer = observation.observer.lock()) {
      observer->performSelector(observation.selector, notification);
    }
  }
}

}  // namespace mac

namespace model {

int observationCount(const mac::NSNotificationCenter& center, const mac::NSObject* observer,
                     const std::string& name) {
  const auto& observations = mac::NSNotificationCenter::State::of(center).observations;
  return static_cast<int>(
      std::count_if(observations.begin(), observations.end(), [&](const auto& observation) {
        // The expiry test matters because a new object can reuse a dead observer's address.
        return observation.identity == observer && observation.name == name &&
               !observation.observer.expired();
      }));
}

}  // namespace model
