/*
 * Stores the packed text as given, so look-ups find only names inserted in lowercase; of
 * duplicates, the first inserted wins.
 */
#include "hotkeys/short_text_table.h"

bool ShortTextTable::insert(std::string_view text, Key key) {
  if (text.size() > longestText || count_ == capacity) return false;
  const PackedText packed = pack(text);
  std::size_t slot = slotOf(packed);
  while (slots_[slot] != unused) slot = (slot + 1) & slotMask;
  slots_[slot] = static_cast<std::uint8_t>(count_);
  entries_[count_] = {packed, key};
  ++count_;
  return true;
}
