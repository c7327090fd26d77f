#pragma once

#include <compare>
#include <map>
#include <optional>
#include <string>

#include "platform/value.h"

namespace sim {

// A preferences domain as one user on one host sees it.
struct PreferenceScope {
  std::string domain;
  std::string user;
  std::string host;

  auto operator<=>(const PreferenceScope&) const = default;
};

// Key by key, a new value or none (the key is removed).
using PreferenceChanges = std::map<std::string, std::optional<mac::Value>>;

// The CoreFoundation preferences that processes have written out, per domain, user and host:
// what every process, the system's own included, reads.
class CFPreferencesStore {
 public:
  // The written-out values of the scope; empty when it has none.
  mac::Value::Dictionary values(const PreferenceScope& scope) const;
  void write(const PreferenceScope& scope, const PreferenceChanges& changes);

 private:
  std::map<PreferenceScope, mac::Value::Dictionary> domains_;
};

}  // namespace sim
