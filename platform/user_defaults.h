#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ns_object.h"
#include "platform/value.h"

namespace mac {

// The user defaults of the app's own domain.
class NSUserDefaults : public NSObject {
 public:
  static std::shared_ptr<NSUserDefaults> standardUserDefaults();

  // Nothing when the key is absent.
  std::optional<Value> objectForKey(const std::string& key) const;
  void setBool(bool value, const std::string& key);
  void setObject(const Value& value, const std::string& key);
  void removeObjectForKey(const std::string& key);
};

}  // namespace mac
