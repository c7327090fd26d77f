#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The popover's seven switches as a person names them: the word a command takes and the caption
// the popover shows beside the switch.
struct SwitchName {
  std::int64_t tag;
  std::string_view word;
  std::string_view caption;
};

// In the order the popover shows them, top to bottom.
std::span<const SwitchName> switchNames();

// The caption of the switch with that tag; nothing for a tag of no switch.
std::optional<std::string_view> switchCaption(std::int64_t tag);
