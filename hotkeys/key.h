#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The keys a shortcut can name. `return_` and `delete_` carry a trailing underscore because
// their plain names are C++ keywords.
// clang-format off
enum class Key {
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  zero, one, two, three, four, five, six, seven, eight, nine,
  period, quote, rightBracket, semicolon, slash, backslash, comma, equal, grave, leftBracket,
  minus, space, tab, return_,
  command, rightCommand, option, rightOption, control, rightControl, shift, rightShift,
  function, capsLock,
  pageUp, pageDown, home, end, upArrow, rightArrow, downArrow, leftArrow,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
  keypad0, keypad1, keypad2, keypad3, keypad4, keypad5, keypad6, keypad7, keypad8, keypad9,
  keypadClear, keypadDecimal, keypadDivide, keypadEnter, keypadEquals, keypadMinus,
  keypadMultiply, keypadPlus,
  escape, delete_, forwardDelete, help, volumeUp, volumeDown, mute,
};
// clang-format on

inline constexpr std::size_t keyCount = static_cast<std::size_t>(Key::mute) + 1;

// The key one of whose accepted names equals `name`, ignoring letter case and treating
// canonically equivalent texts as equal. No trimming: "a " names nothing, " " names space.
std::optional<Key> keyFromName(std::string_view name);

// The key whose Carbon virtual key code `code` is; nothing for codes that name no key.
std::optional<Key> keyFromCarbonKeyCode(std::uint32_t code);

std::uint32_t carbonKeyCode(Key key);

// The text a shortcut label shows for the key (UTF-8), e.g. "⌘" or "↩︎".
std::string description(Key key);

// The names keyFromName accepts for the key, as written (not lowercased).
std::span<const std::string_view> acceptedNames(Key key);

// A name that keyFromName gives this key back for: its display text where that names it
// ("↑", "⎋"), else its first accepted name ("keypad1", "keypadenter").
std::string_view nameOfKey(Key key);
