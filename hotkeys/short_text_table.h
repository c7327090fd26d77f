#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "hotkeys/key.h"

// A fixed table from short texts to keys, looked up in a few dozen instructions and without
// allocating: the fast way to the key of a name already in its compared form.
class ShortTextTable {
 public:
  static constexpr std::size_t longestText = 16;

  // False, and nothing stored, for a text longer than longestText or a table that is full.
  bool insert(std::string_view text, Key key);
  // The key of the text with its ASCII letters lowercased.
  std::optional<Key> findAsciiLowercased(std::string_view text) const;

 private:
  // A text of up to 16 bytes in two words, zero-padded.
  struct PackedText {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::uint8_t length = 0;
    bool operator==(const PackedText&) const = default;
  };
  struct Slot {
    PackedText text;
    bool used = false;
    Key key{};
  };
  // A power of two well above the number of names, so that probes stay short.
  static constexpr std::size_t slotBits = 9;
  static constexpr std::size_t slotCount = std::size_t{1} << slotBits;

  static PackedText pack(std::string_view text);
  static PackedText asciiLowercased(PackedText text);
  static std::size_t slotOf(const PackedText& text);

  std::array<Slot, slotCount> slots_{};
  std::size_t count_ = 0;
};
