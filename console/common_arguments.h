#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/preferences_controls.h"

// The command arguments that the consoles of both hosts take. Each parse function throws a
// CommandError that says what was expected when the text is not of its kind.

// A whole decimal number or integer; nothing when `text` is anything else.
std::optional<std::int64_t> integerFromText(std::string_view text);
std::optional<double> finiteNumberFromText(std::string_view text);

// Seconds of time to let pass: zero or more, decimals allowed.
double parseSeconds(std::string_view text);

// A popover switch by name (presentation, desktop-icons, dnd, hide-apps, speaker, wallpaper) or
// by tag (99, 11, 22, 33, 44, 55); gives the tag.
std::int64_t parseSwitch(std::string_view text);

// The two shortcut rows of the preferences window.
using preferences_window::ShortcutRow;
ShortcutRow parseShortcutRow(std::string_view text);

// A position in a list, from 0.
std::size_t parseIndex(std::string_view text);

// "\"TEXT\"", as error messages quote what was typed.
std::string quotedText(std::string_view text);
