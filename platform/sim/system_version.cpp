/*
 * Turns version text into three numbers and back, accepting only text that is well formed to its
 * end, so that a failed set leaves the stored version as it was.
 */
#include "platform/sim/system_version.h"

#include <charconv>
#include <stdexcept>

using namespace mac;

namespace sim {

std::optional<NSOperatingSystemVersion> parseSystemVersion(std::string_view text) {
  std::int64_t parts[3] = {0, 0, 0};
  int count = 0;
  const char* next = text.data();
  const char* end = text.data() + text.size();
  while (true) {
    // Each part must start with a digit, which refuses empty text, a trailing dot as in "14." and
    // the minus sign that from_chars would accept; the count refuses a fourth part. "14.2" fills
    // 14 and 2 and leaves the patch 0.
    if (count == 3 || next == end || *next < '0' || *next > '9') return std::nullopt;
    const auto [stop, error] = std::from_chars(next, end, parts[count++]);
    if (error != std::errc()) return std::nullopt;
    if (stop == end) break;
    if (*stop != '.') return std::nullopt;
    next = stop + 1;
  }
  return NSOperatingSystemVersion{parts[0], parts[1], parts[2]};
}

SystemVersion::SystemVersion(const nlohmann::json& description) {
  const nlohmann::json& os = description.at("os");
  if (!os.is_string() || !set(os.get<std::string>())) {
    throw std::invalid_argument("os: " + os.dump() + " is not a system version");
  }
}

bool SystemVersion::set(std::string_view text) {
  const auto version = parseSystemVersion(text);
  if (!version) return false;
  version_ = *version;
  return true;
}

std::string SystemVersion::text() const {
  // The minor number is written even when it is 0, so "14" comes back as "14.0".
  std::string text =
      std::to_string(version_.majorVersion) + "." + std::to_string(version_.minorVersion);
  if (version_.patchVersion != 0) text += "." + std::to_string(version_.patchVersion);
  return text;
}

}  // namespace sim
