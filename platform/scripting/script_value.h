#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/scripting/terminology.h"

namespace scripting {

// One step of an object reference: a class and an index (from 1) or a name,
// as in `menu bar 1` or `checkbox "Do Not Disturb"`.
struct ElementSpecifier {
  ElementClass elementClass;
  std::variant<std::int32_t, std::string> key;

  bool operator==(const ElementSpecifier&) const = default;
};

// A reference to an object of an application, from the application down:
// application "System Events", application process "ControlCenter", menu bar 1.
struct ObjectReference {
  std::vector<ElementSpecifier> path;

  bool operator==(const ObjectReference&) const = default;
};

// The record that `get volume settings` gives, reduced to the field the scripts read.
struct VolumeSettings {
  std::int32_t inputVolume;

  bool operator==(const VolumeSettings&) const = default;
};

using ScriptValue = std::variant<bool, std::int32_t, std::string, VolumeSettings, ObjectReference>;

// The value as AppleScript writes it in source and in error messages: 75, "75",
// {input volume:75}, checkbox "Do Not Disturb" of window 1 of application process "ControlCenter".
std::string sourceText(const ScriptValue& value);
// The elements innermost first, joined by " of ".
std::string sourceText(std::span<const ElementSpecifier> path);

// The coercions of `as` and of command parameters; they throw a -1700 error when the value
// cannot be made into the class.
std::string asText(const ScriptValue& value);
std::int32_t asInteger(const ScriptValue& value);
bool asBoolean(const ScriptValue& value);

}  // namespace scripting
