#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process_info.h"

namespace sim {

// The version of the running system, as the world description's "os" gives it ("14.2").
class SystemVersion {
 public:
  // Throws std::invalid_argument when the description's "os" is no version.
  explicit SystemVersion(const nlohmann::json& description);

  const mac::NSOperatingSystemVersion& version() const { return version_; }
  bool isAtLeast(const mac::NSOperatingSystemVersion& version) const { return version_ >= version; }
  // The system is updated or downgraded; false, and nothing changes, when `text` is no version.
  bool set(std::string_view text);
  // "14.2", "11.7.10": the patch only when there is one.
  std::string text() const;

 private:
  mac::NSOperatingSystemVersion version_{};
};

// "14", "14.2" or "14.2.1", digits only; nothing for anything else.
std::optional<mac::NSOperatingSystemVersion> parseSystemVersion(std::string_view text);

}  // namespace sim

namespace sim {

// From this version on, Do Not Disturb is a Focus that Control Center switches.
inline constexpr mac::NSOperatingSystemVersion kFirstVersionWithFocus{12, 0, 0};

}  // namespace sim
