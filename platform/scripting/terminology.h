#pragma once

#include <span>
#include <string_view>

namespace scripting {

// The classes, properties and commands of the scripting subset: AppleScript's own, System
// Events' and the standard additions'. A term is a phrase of one or more words.

enum class ElementClass { Application, ApplicationProcess, MenuBar, MenuBarItem, Window, Checkbox };
enum class PropertyName { Value, InputVolume };
enum class CommandName { Get, Click, KeyCode, DisplayNotification, VolumeSettings, SetVolume };
// The classes that `as` coerces to.
enum class ValueClass { Text, Integer };

template <class Meaning>
struct Term {
  std::string_view phrase;
  Meaning meaning;
};

// Each table lists a longer phrase before any phrase that begins it.
std::span<const Term<ElementClass>> elementClassTerms();
std::span<const Term<PropertyName>> propertyTerms();
std::span<const Term<CommandName>> commandTerms();
std::span<const Term<ValueClass>> valueClassTerms();

std::string_view phrase(ElementClass elementClass);
std::string_view phrase(PropertyName property);
std::string_view phrase(CommandName command);

}  // namespace scripting
