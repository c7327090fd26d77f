#pragma once

#include <cstdint>
#include <string>

#include "platform/event_modifier_flags.h"

// The Carbon modifier mask of the command, shift, option and control flags present; every
// other flag (caps lock, function, numeric pad, help) is dropped.
std::uint32_t carbonFlags(mac::NSEventModifierFlags flags);

// The AppKit flags of the command, shift, option and control bits present; alpha lock and the
// right-hand bits are dropped.
mac::NSEventModifierFlags modifierFlagsFromCarbon(std::uint32_t carbonModifiers);

// The glyphs of the modifiers present, always in the order control, option, shift, command
// ("⌃⌥⇧⌘"); empty when none is present.
std::string modifierGlyphs(mac::NSEventModifierFlags flags);
