/*
 * Holds written preferences by scope: a write merges its changes into the scope's values, leaving
 * the keys it does not name, and reading returns a copy.
 */
#include "platform/sim/cf_preferences_store.h"

using namespace mac;

namespace sim {

Value::Dictionary CFPreferencesStore::values(const PreferenceScope& scope) const {
  const auto found = domains_.find(scope);
  return found == domains_.end() ? Value::Dictionary{} : found->second;
}

void CFPreferencesStore::write(const PreferenceScope& scope, const PreferenceChanges& changes) {
  Value::Dictionary& values = domains_[scope];
  for (const auto& [key, value] : changes) {
    if (value) {
      values.insert_or_assign(key, *value);
    } else {
      values.erase(key);
    }
  }
}

}  // namespace sim
