#pragma once

#include <compare>
#include <cstdint>
#include <memory>

#include "platform/ns_object.h"

namespace mac {

// A system version: 14.2 is {14, 2, 0}. Versions compare part by part, major first.
struct NSOperatingSystemVersion {
  std::int64_t majorVersion;
  std::int64_t minorVersion;
  std::int64_t patchVersion;

  auto operator<=>(const NSOperatingSystemVersion&) const = default;
};

// What the running process knows about itself and the system it runs on.
class NSProcessInfo : public NSObject {
 public:
  static std::shared_ptr<NSProcessInfo> processInfo();

  // Whether the running system is `version` or later.
  bool isOperatingSystemAtLeastVersion(const NSOperatingSystemVersion& version) const;
};

}  // namespace mac
