#pragma once

#include <optional>
#include <string>

#include "platform/ns_object.h"

namespace mac {

enum class NSApplicationActivationPolicy : long { Regular = 0, Accessory = 1, Prohibited = 2 };

// Another application running on the Mac (or this one).
class NSRunningApplication : public NSObject {
 public:
  virtual NSApplicationActivationPolicy activationPolicy() const = 0;
  virtual std::optional<std::string> localizedName() const = 0;
  virtual bool isHidden() const = 0;
  // Requests; the answer says whether the request was sent.
  virtual bool hide() = 0;
  virtual bool unhide() = 0;
};

}  // namespace mac
