#include "platform/uuid.h"

#include <random>

namespace mac {

namespace {

// Seeded once per thread from the system's entropy source; identifiers need to be unique, not
// secret.
std::mt19937_64& generator() {
  thread_local std::mt19937_64 engine{[] {
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    return std::mt19937_64(seed);
  }()};
  return engine;
}

}  // namespace

UUID::UUID() {
  for (std::size_t half = 0; half < 2; ++half) {
    std::uint64_t bits = generator()();
    for (std::size_t byte = 0; byte < 8; ++byte) {
      bytes_[half * 8 + byte] = static_cast<std::uint8_t>(bits >> (byte * 8));
    }
  }
  bytes_[6] = static_cast<std::uint8_t>((bytes_[6] & 0x0F) | 0x40);  // version 4
  bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
}

std::string UUID::uuidString() const {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t index = 0; index < bytes_.size(); ++index) {
    if (index == 4 || index == 6 || index == 8 || index == 10) text += '-';
    text += digits[bytes_[index] >> 4];
    text += digits[bytes_[index] & 0x0F];
  }
  return text;
}

}  // namespace mac
