/*
 * Describes one input event: the constructor fixes its type, modifier bits, key code and optional
 * characters, and the accessors only read them back, with no setter to change them. The masks
 * select event types by bit, using the enumerator's number as the bit position.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/event_modifier_flags.h"
#include "platform/ns_object.h"

namespace mac {

enum class NSEventType : unsigned {
  LeftMouseDown = 1,
  LeftMouseUp = 2,
  RightMouseDown = 3,
  RightMouseUp = 4,
  KeyDown = 10,
  KeyUp = 11,
};

using NSEventMask = std::uint64_t;
// Bit n stands for the event type numbered n: LeftMouseUp is 2, so its mask is 1 << 2 = 4. The two
// must stay in step.
inline constexpr NSEventMask NSEventMaskLeftMouseUp = 1u << 2;
inline constexpr NSEventMask NSEventMaskRightMouseUp = 1u << 4;
inline constexpr NSEventMask NSEventMaskAny = ~NSEventMask{0};

class NSEvent : public NSObject {
 public:
  NSEvent(NSEventType type, NSEventModifierFlags modifierFlags = 0, std::uint16_t keyCode = 0,
          std::optional<std::string> charactersIgnoringModifiers = std::nullopt)
      : type_(type),
        modifierFlags_(modifierFlags),
        keyCode_(keyCode),
        charactersIgnoringModifiers_(std::move(charactersIgnoringModifiers)) {}

  NSEventType type() const { return type_; }
  NSEventModifierFlags modifierFlags() const { return modifierFlags_; }
  std::uint16_t keyCode() const { return keyCode_; }
  const std::optional<std::string>& charactersIgnoringModifiers() const {
    return charactersIgnoringModifiers_;
  }

 private:
  NSEventType type_;
  NSEventModifierFlags modifierFlags_;
  std::uint16_t keyCode_;
  std::optional<std::string> charactersIgnoringModifiers_;
};

}  // namespace mac
