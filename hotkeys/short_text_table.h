#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "hotkeys/key.h"

// A fixed table from short texts to keys, looked up in a few dozen instructions and without
// allocating: the fast way to the key of a name already in its compared form. The look-up is
// defined here so that it inlines into its caller and keeps the text in registers.
class ShortTextTable {
 public:
  static constexpr std::size_t longestText = 16;
  static constexpr std::size_t capacity = 255;

  // False, and nothing stored, for a text longer than longestText or a table that is full.
  bool insert(std::string_view text, Key key);

  // The key of the text with its ASCII letters lowercased.
  std::optional<Key> findAsciiLowercased(std::string_view text) const {
    if (text.size() > longestText) return std::nullopt;
    const PackedText packed = asciiLowercased(pack(text));
    // The slots are never all used, so an unused one ends every probe.
    for (std::size_t slot = slotOf(packed);; slot = (slot + 1) & slotMask) {
      const std::uint8_t entry = slots_[slot];
      if (entry == unused) return std::nullopt;
      if (entries_[entry].text.sameAs(packed)) return entries_[entry].key;
    }
  }

 private:
  // A text of up to 16 bytes in two little-endian words, zero-padded.
  struct PackedText {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::uint64_t length = 0;

    // One test of all three words rather than a branch for each.
    bool sameAs(const PackedText& other) const {
      return ((low ^ other.low) | (high ^ other.high) | (length ^ other.length)) == 0;
    }
  };
  struct Entry {
    PackedText text;
    Key key{};
  };

  // Slots hold the index of their entry; a power of two about ten times the number of names,
  // so that nearly every look-up ends at its first slot.
  static constexpr std::size_t slotBits = 11;
  static constexpr std::size_t slotCount = std::size_t{1} << slotBits;
  static constexpr std::size_t slotMask = slotCount - 1;
  static constexpr std::uint8_t unused = capacity;
  static_assert(capacity < slotCount);

  template <class Word>
  static Word load(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  }

  // Up to eight bytes as one little-endian word, zero-padded, read without a byte loop: the
  // loads overlap where the text is shorter than they are.
  static std::uint64_t loadUpTo8(const char* bytes, std::size_t count) {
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

  static PackedText pack(std::string_view text) {
    const char* bytes = text.data();
    const std::size_t count = text.size();
    if (count <= 8) return {loadUpTo8(bytes, count), 0, count};
    // The last eight bytes, moved down past those the first word already holds.
    const std::uint64_t last = load<std::uint64_t>(bytes + count - 8);
    return {load<std::uint64_t>(bytes), last >> (8 * (16 - count)), count};
  }

  // Each byte 'A' to 'Z' of a word gets its lowercase letter; every other byte, non-ASCII
  // bytes of UTF-8 included, stays. No byte carries into the next.
  static std::uint64_t asciiLowercasedWord(std::uint64_t word) {
    constexpr std::uint64_t everyByte = 0x0101010101010101u;
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    const std::uint64_t sevenBits = word & ~highBits;
    const std::uint64_t fromA = sevenBits + everyByte * (0x80 - 'A');
    const std::uint64_t pastZ = sevenBits + everyByte * (0x80 - 'Z' - 1);
    const std::uint64_t upper = fromA & ~pastZ & ~word & highBits;
    return word | (upper >> 2);
  }

  static PackedText asciiLowercased(const PackedText& text) {
    return {asciiLowercasedWord(text.low), asciiLowercasedWord(text.high), text.length};
  }

  static std::size_t slotOf(const PackedText& text) {
    const std::uint64_t mixed = text.low * 0x9E3779B97F4A7C15u ^ text.high * 0xC2B2AE3D27D4EB4Fu ^
                                text.length * 0x165667B19E3779F9u;
    return static_cast<std::size_t>(mixed >> (64 - slotBits));
  }

  std::array<std::uint8_t, slotCount> slots_ = [] {
    std::array<std::uint8_t, slotCount> slots{};
    slots.fill(unused);
    return slots;
  }();
  std::array<Entry, capacity> entries_{};
  std::size_t count_ = 0;
};
