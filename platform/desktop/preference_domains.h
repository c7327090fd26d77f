#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/value.h"

namespace desktop {

// The CoreFoundation preference domains the app writes, for this session only: nothing on the
// desktop reads them but the host itself, which turns what they mean (the notification
// centre's Do Not Disturb) into the desktop's own settings.
class PreferenceDomains {
 public:
  struct Scope {
    std::string domain;
    std::string user;
    std::string host;

    auto operator<=>(const Scope&) const = default;
  };

  // A change that stays with the process until its scope is synchronized; no value removes
  // the key.
  void set(const Scope& scope, const std::string& key, const std::optional<mac::Value>& value);
  void synchronize(const Scope& scope);
  // The synchronized values of a scope.
  mac::Value::Dictionary values(const Scope& scope) const;

 private:
  std::map<Scope, std::map<std::string, std::optional<mac::Value>>> pending_;
  std::map<Scope, mac::Value::Dictionary> synchronized_;
};

}  // namespace desktop
