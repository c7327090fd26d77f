#include "platform/user_defaults.h"

#include "platform/sim/defaults_store.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {
struct UserDefaultsState {
  std::shared_ptr<NSUserDefaults> standard = std::make_shared<NSUserDefaults>();
};
sim::DefaultsStore& store() {
  return sim::World::current().defaults();
}
}  // namespace

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
  return sim::World::current().process().state<UserDefaultsState>().standard;
}

std::optional<Value> NSUserDefaults::objectForKey(const std::string& key) const {
  return store().get(key);
}

void NSUserDefaults::setBool(bool value, const std::string& key) {
  store().set(key, Value(value));
}

void NSUserDefaults::setObject(const Value& value, const std::string& key) {
  store().set(key, value);
}

void NSUserDefaults::removeObjectForKey(const std::string& key) {
  store().remove(key);
}
