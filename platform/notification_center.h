#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns_object.h"
#include "platform/value.h"

namespace mac {

class NSNotification : public NSObject {
 public:
  NSNotification(std::string name, Id object, std::optional<Value::Dictionary> userInfo)
      : name_(std::move(name)), object_(std::move(object)), userInfo_(std::move(userInfo)) {}
  const std::string& name() const { return name_; }
  const Id& object() const { return object_; }
  const std::optional<Value::Dictionary>& userInfo() const { return userInfo_; }

 private:
  std::string name_;
  Id object_;
  std::optional<Value::Dictionary> userInfo_;
};

// A notification centre: observers run synchronously, in registration order, before post returns.
// Observers are held weakly, as the platform does not retain them.
class NSNotificationCenter : public NSObject {
 public:
  static std::shared_ptr<NSNotificationCenter> defaultCenter();

  // An empty name or object means any name or any object.
  void addObserver(const Id& observer, const std::string& selector, const std::string& name,
                   const Id& object);
  // Removes every matching registration of the observer (an empty name matches every name).
  void removeObserver(const Id& observer, const std::string& name, const Id& object);
  void postNotificationName(const std::string& name, const Id& object,
                            std::optional<Value::Dictionary> userInfo = std::nullopt);

  // How many registrations the observer holds for the name: lets the system see who listens.
  int observationCount(const NSObject* observer, const std::string& name) const;

 private:
  struct Observation {
    std::weak_ptr<NSObject> observer;
    const NSObject* identity;
    std::string selector;
    std::string name;
    std::weak_ptr<NSObject> object;
    bool anyObject;
  };
  std::vector<Observation> observations_;
};

}  // namespace mac
