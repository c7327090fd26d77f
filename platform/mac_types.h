#pragma once

#include <cstdint>

namespace mac {

// The basic types the Mac's C interfaces share.
using OSStatus = std::int32_t;
using OSType = std::uint32_t;
using UInt32 = std::uint32_t;

inline constexpr OSStatus noErr = 0;

// A four-character code ('dOut', 'Tmbl') read as a big-endian number, the first character in the
// most significant byte.
constexpr OSType fourCharCode(const char (&code)[5]) {
  return static_cast<OSType>(static_cast<unsigned char>(code[0])) << 24 |
         static_cast<OSType>(static_cast<unsigned char>(code[1])) << 16 |
         static_cast<OSType>(static_cast<unsigned char>(code[2])) << 8 |
         static_cast<OSType>(static_cast<unsigned char>(code[3]));
}

}  // namespace mac
