/*
 * Passes reads and writes of defaults straight to the host's store for the app; nothing is cached
 * here, so a read asks the store each time.
 */
#include "platform/user_defaults.h"

#include "platform/model/user_defaults.h"

namespace mac {

std::optional<Value> NSUserDefaults::objectForKey(const std::string& key) const {
  return model::appDefaultsStore().get(key);
}

void NSUserDefaults::setBool(bool value, const std::string& key) {
  model::appDefaultsStore().set(key, Value(value));
}

void NSUserDefaults::setObject(const Value& value, const std::string& key) {
  model::appDefaultsStore().set(key, value);
}

void NSUserDefaults::removeObjectForKey(const std::string& key) {
  model::appDefaultsStore().remove(key);
}

}  // namespace mac
