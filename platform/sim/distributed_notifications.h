#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace sim {

struct DistributedNotification {
  std::string name;
  std::optional<std::string> object;
  std::optional<mac::Value::Dictionary> userInfo;
  bool deliverImmediately = false;

  bool operator==(const DistributedNotification&) const = default;
};

// The session's distributed notification centre: what the app posts reaches the system's own
// processes (no other process here is ever suspended, so every notification is delivered at
// once, before post returns).
class DistributedNotifications {
 public:
  using Observer = std::function<void(const DistributedNotification&)>;

  void addObserver(const std::string& name, Observer observer);
  void post(const DistributedNotification& notification);
  // Every notification posted so far, oldest first.
  const std::vector<DistributedNotification>& posted() const { return posted_; }

 private:
  std::multimap<std::string, Observer> observers_;
  std::vector<DistributedNotification> posted_;
};

}  // namespace sim
