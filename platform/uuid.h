#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace mac {

// A universally unique identifier, as Foundation's UUID makes them: 128 random bits, marked as
// version 4 of the RFC 4122 variant.
class UUID {
 public:
  // A new random identifier.
  UUID();

  // The canonical text, upper-case hexadecimal in groups of 8-4-4-4-12.
  std::string uuidString() const;

  bool operator==(const UUID&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes_;
};

}  // namespace mac
