/*
 * Carries a notification's name, object and user info, all fixed at construction. The object is
 * held strongly, so it lives at least as long as the notification, and absent user info stays
 * distinct from an empty dictionary.
 */
#include "platform/notification_center.h"

namespace mac {

struct NSNotification::State {
  std::string name;
  Id object;
  std::optional<Value::Dictionary> userInfo;
};

NSNotification::NSNotification(std::string name, Id object,
                               std::optional<Value::Dictionary> userInfo)
    : state_(
          std::make_unique<State>(State{std::move(name), std::move(object), std::move(userInfo)})) {
}

NSNotification::~NSNotification() = default;

const std::string& NSNotification::name() const {
  return state_->name;
}

const Id& NSNotification::object() const {
  return state_->object;
}

const std::optional<Value::Dictionary>& NSNotification::userInfo() const {
  return state_->userInfo;
}

}  // namespace mac
