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
  NSNotification(std::string name, Id object, std::optional<Value::Dictionary> userInfo);
  ~NSNotification() override;

  const std::string& name() const;
  const Id& object() const;
  const std::optional<Value::Dictionary>& userInfo() const;

  // What the host keeps for the notification; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

// A notification centre: observers run synchronously, in registration order, before post returns.
// Observers are held weakly, as the platform does not retain them.
class NSNotificationCenter : public NSObject {
 public:
  NSNotificationCenter();
  ~NSNotificationCenter() override;
  static std::shared_ptr<NSNotificationCenter> defaultCenter();

  // An empty name or object means any name or any object.
  void addObserver(const Id& observer, const std::string& selector, const std::string& name,
                   const Id& object);
  // Removes every matching registration of the observer (an empty name matches every name).
  void removeObserver(const Id& observer, const std::string& name, const Id& object);
  void postNotificationName(const std::string& name, const Id& object,
                            std::optional<Value::Dictionary> userInfo = std::nullopt);

  // What the host keeps for the centre; each host defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
