/*
 * Translates modifiers between AppKit flags, Carbon bits and glyphs by walking one shared table,
 * so a modifier without a row drops out of every result.
 */
#include "hotkeys/modifier_flags.h"

#include <array>
#include <string_view>

#include "platform/carbon_keys.h"

using namespace mac;

namespace {

// One modifier in its three forms. Row order affects only the glyph text, as the masks are
// combined with OR.
struct Modifier {
  NSEventModifierFlags appKitFlag;
  std::uint32_t carbonBit;
  std::string_view glyph;
};

// In the order their glyphs are written.
constexpr std::array<Modifier, 4> modifiers{{
    {NSEventModifierFlagControl, controlKey, "⌃"},
    {NSEventModifierFlagOption, optionKey, "⌥"},
    {NSEventModifierFlagShift, shiftKey, "⇧"},
    {NSEventModifierFlagCommand, cmdKey, "⌘"},
}};

}  // namespace

std::uint32_t carbonFlags(NSEventModifierFlags flags) {
  std::uint32_t carbonModifiers = 0;
  for (const Modifier& modifier : modifiers) {
    if (flags & modifier.appKitFlag) carbonModifiers |= modifier.carbonBit;
  }
  return carbonModifiers;
}

NSEventModifierFlags modifierFlagsFromCarbon(std::uint32_t carbonModifiers) {
  NSEventModifierFlags flags = 0;
  for (const Modifier& modifier : modifiers) {
    // Passing the result of carbonFlags here returns the original flags reduced to those four
    // modifiers.
    if (carbonModifiers & modifier.carbonBit) flags |= modifier.appKitFlag;
  }
  return flags;
}

std::string modifierGlyphs(NSEventModifierFlags flags) {
  std::string glyphs;
  for (const Modifier& modifier : modifiers) {
    if (flags & modifier.appKitFlag) glyphs += modifier.glyph;
  }
  return glyphs;
}
