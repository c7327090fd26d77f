#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/notification_center.h"

namespace mac {

struct NSNotificationCenter::State {
  struct Observation {
    std::weak_ptr<NSObject> observer;
    const NSObject* identity;
    std::string selector;
    std::string name;
    std::weak_ptr<NSObject> object;
    bool anyObject;
  };
  std::vector<Observation> observations;

  static const State& of(const NSNotificationCenter& center) { return *center.state_; }
};

}  // namespace mac

namespace model {

// The app's default centre (NSNotificationCenter::defaultCenter): a host keeps one for the
// app's process.
struct DefaultNotificationCenter {
  std::shared_ptr<mac::NSNotificationCenter> center = std::make_shared<mac::NSNotificationCenter>();
};

// How many live registrations the observer holds for the name: lets the system see who listens.
int observationCount(const mac::NSNotificationCenter& center, const mac::NSObject* observer,
                     const std::string& name);

}  // namespace model
