#include "hotkeys/short_text_table.h"

#include <cstring>

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Each byte 'A' to 'Z' of the word gets its lowercase letter; every other byte, non-ASCII bytes
// of UTF-8 included, stays. No byte carries into the next.
std::uint64_t asciiLowercasedWord(std::uint64_t word) {
  const std::uint64_t sevenBits = word & ~kHighBits;
  const std::uint64_t fromA = sevenBits + kEveryByte * (0x80 - 'A');
  const std::uint64_t pastZ = sevenBits + kEveryByte * (0x80 - 'Z' - 1);
  const std::uint64_t upper = fromA & ~pastZ & ~word & kHighBits;
  return word | (upper >> 2);
}

template <class Word>
Word load(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Up to eight bytes as one little-endian word, zero-padded, read without a byte loop: the
// loads overlap where the text is shorter than they are.
std::uint64_t loadUpTo8(const char* bytes, std::size_t count) {
  if (count >= 4) {
    const std::uint64_t first = load<std::uint32_t>(bytes);
    const std::uint64_t last = load<std::uint32_t>(bytes + count - 4);
    return first | last << (8 * (count - 4));
  }
  if (count == 0) return 0;
  const auto byteAt = [bytes](std::size_t index) {
    return std::uint64_t{static_cast<unsigned char>(bytes[index])} << (8 * index);
  };
  return byteAt(0) | byteAt(count / 2) | byteAt(count - 1);
}

}  // namespace

ShortTextTable::PackedText ShortTextTable::pack(std::string_view text) {
  PackedText packed;
  packed.length = static_cast<std::uint8_t>(text.size());
  if (text.size() <= 8) {
    packed.low = loadUpTo8(text.data(), text.size());
  } else {
    packed.low = load<std::uint64_t>(text.data());
    packed.high = loadUpTo8(text.data() + 8, text.size() - 8);
  }
  return packed;
}

ShortTextTable::PackedText ShortTextTable::asciiLowercased(PackedText text) {
  text.low = asciiLowercasedWord(text.low);
  text.high = asciiLowercasedWord(text.high);
  return text;
}

std::size_t ShortTextTable::slotOf(const PackedText& text) {
  const std::uint64_t mixed = text.low * 0x9E3779B97F4A7C15u ^ text.high * 0xC2B2AE3D27D4EB4Fu ^
                              text.length * 0x165667B19E3779F9u;
  return static_cast<std::size_t>(mixed >> (64 - slotBits));
}

bool ShortTextTable::insert(std::string_view text, Key key) {
  if (text.size() > longestText || count_ + 1 >= slotCount) return false;
  const PackedText packed = pack(text);
  for (std::size_t index = slotOf(packed);; index = (index + 1) % slotCount) {
    Slot& slot = slots_[index];
    if (slot.used) continue;
    slot = {packed, true, key};
    ++count_;
    return true;
  }
}

std::optional<Key> ShortTextTable::findAsciiLowercased(std::string_view text) const {
  if (text.size() > longestText) return std::nullopt;
  const PackedText packed = asciiLowercased(pack(text));
  // The table is never full, so an unused slot ends every probe.
  for (std::size_t index = slotOf(packed);; index = (index + 1) % slotCount) {
    const Slot& slot = slots_[index];
    if (!slot.used) return std::nullopt;
    if (slot.text == packed) return slot.key;
  }
}
