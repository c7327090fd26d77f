#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/ns_object.h"
#include "platform/value.h"

namespace mac {

// Decodes one object of an interface archive (initWithCoder:'s argument).
class NSCoder {
 public:
  virtual ~NSCoder() = default;
  virtual const std::string& className() const = 0;
  // The object's identifier in its scene, empty when it has none.
  virtual const std::string& identifier() const = 0;
  virtual std::optional<NSRect> decodeRect(const std::string& key) const = 0;
  virtual std::optional<Value> decodeValue(const std::string& key) const = 0;
  // Builds the archived child objects under `key` (a view's "subviews", say).
  virtual std::vector<Id> decodeObjects(const std::string& key) const = 0;
};

}  // namespace mac
