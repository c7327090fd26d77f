#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace model {

// The dictionary a property list holds, in the XML or the binary form; nothing when the bytes
// are no property list of a dictionary, or hold a text with a NUL character (no XML property
// list can carry one, so writing it back would change it). Dates and data are left out.
std::optional<mac::Value::Dictionary> dictionaryFromPropertyList(std::string_view bytes);

// The XML form of `dictionary`, whose texts hold no NUL character (see holdsTextWithNul).
std::string propertyListXmlFromDictionary(const mac::Value::Dictionary& dictionary);

// Whether a text inside `value`, a dictionary key included, holds a NUL character.
bool holdsTextWithNul(const mac::Value& value);

}  // namespace model
