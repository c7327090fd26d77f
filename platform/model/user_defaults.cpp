/*
 * Forwards reads, writes and removals to the defaults store that the host supplies. No value is
 * kept here, and each call asks the host for the store again, so it must be available whenever
 * these methods run.
 */
#include "platform/user_defaults.h"

#include "platform/model/host_contract.h"

namespace mac {

std::optional<Value> NSUserDefaults::objectForKey(const std::string& key) const {
  return model::hostContract().appDefaultsStore().get(key);
}

void NSUserDefaults::setBool(bool value, const std::string& key) {
  model::hostContract().appDefaultsStore().set(key, Value(value));
}

void NSUserDefaults::setObject(const Value& value, const std::string& key) {
  model::hostContract().appDefaultsStore().set(key, value);
}

void NSUserDefaults::removeObjectForKey(const std::string& key) {
  model::hostContract().appDefaultsStore().remove(key);
}

}  // namespace mac
