/*
 * Gives each modifier key its own bit, from 16 to 23, so that a set of keys is built with | and
 * one key is tested with &: Shift with Command is 0x20000 | 0x100000 = 0x120000.
 */
#pragma once

#include <cstdint>

namespace mac {

// AppKit's modifier flags of an event (NSEvent.modifierFlags), one bit per modifier key.
using NSEventModifierFlags = std::uint64_t;

inline constexpr NSEventModifierFlags NSEventModifierFlagCapsLock = 0x10000;
inline constexpr NSEventModifierFlags NSEventModifierFlagShift = 0x20000;
inline constexpr NSEventModifierFlags NSEventModifierFlagControl = 0x40000;
inline constexpr NSEventModifierFlags NSEventModifierFlagOption = 0x80000;
inline constexpr NSEventModifierFlags NSEventModifierFlagCommand = 0x100000;
inline constexpr NSEventModifierFlags NSEventModifierFlagNumericPad = 0x200000;
inline constexpr NSEventModifierFlags NSEventModifierFlagHelp = 0x400000;
inline constexpr NSEventModifierFlags NSEventModifierFlagFunction = 0x800000;

}  // namespace mac
