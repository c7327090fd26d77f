#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ns_object.h"
#include "platform/value.h"

namespace mac {

// The notification centre shared by every process of the user's session.
class NSDistributedNotificationCenter : public NSObject {
 public:
  static std::shared_ptr<NSDistributedNotificationCenter> defaultCenter();

  // The object of a distributed notification is a string, if any. `deliverImmediately` reaches
  // observers even while their app is suspended.
  void postNotificationName(const std::string& name, const std::optional<std::string>& object,
                            const std::optional<Value::Dictionary>& userInfo,
                            bool deliverImmediately);
};

}  // namespace mac
