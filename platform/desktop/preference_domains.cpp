/*
 * Holds preference changes per scope until synchronize folds them into the values that can be
 * read.
 */
#include "platform/desktop/preference_domains.h"

namespace desktop {

void PreferenceDomains::set(const Scope& scope, const std::string& key,
                            const std::optional<mac::Value>& value) {
  // A later change to the same key replaces the waiting one: setting 1 and then no value leaves
  // just the removal to apply.
  pending_[scope].insert_or_assign(key, value);
}

void PreferenceDomains::synchronize(const Scope& scope) {
  auto changes = pending_.find(scope);
  if (changes == pending_.end()) return;
  mac::Value::Dictionary& values = synchronized_[scope];
  for (const auto& [key, value] : changes->second) {
    if (value) {
      values.insert_or_assign(key, *value);
    } else {
      values.erase(key);
    }
  }
  pending_.erase(changes);
}

mac::Value::Dictionary PreferenceDomains::values(const Scope& scope) const {
  auto found = synchronized_.find(scope);
  return found == synchronized_.end() ? mac::Value::Dictionary{} : found->second;
}

}  // namespace desktop
