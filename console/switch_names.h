#pragma once

#include <cstdint>
#include <string_view>

// A popover switch by name (presentation, desktop-icons, dnd, hide-apps, speaker, wallpaper) or
// by tag (99, 11, 22, 33, 44, 55); gives the tag.
std::int64_t parseSwitch(std::string_view text);
