#pragma once

#include <cstdint>
#include <optional>

#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/input_events.h"
#include "platform/desktop/x11/x11_types.h"

namespace x11 {

// Mac virtual key codes (the keyboard's positions as a Mac numbers them) and Carbon modifier
// masks, and what they are on an X display: a key symbol, and the key code that the display's
// keyboard map gives that symbol.

std::optional<KeySymbol> keysymForMacKeyCode(std::uint32_t macKeyCode);
std::optional<std::uint32_t> macKeyCodeForKeysym(KeySymbol keysym);

// 0 when the display's keyboard has no key for it.
unsigned int keycodeForMacKeyCode(Connection& connection, std::uint32_t macKeyCode);
// The Mac key at the display's KEYCODE, by the symbols its first group types.
std::optional<std::uint32_t> macKeyCodeForKeycode(Connection& connection, unsigned int keycode);

// Carbon's control, option, command and shift are X's Control, Mod1 (Alt), Mod4 (Super) and
// Shift; caps lock is Lock.
ModifierState xModifiersForCarbon(std::uint32_t carbonModifiers);
std::uint32_t carbonModifiersForX(ModifierState modifiers);

// The modifier bit that Num Lock sets on this display (0 when it has none).
ModifierState numLockMask(Connection& connection);

}  // namespace x11
