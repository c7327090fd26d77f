/*
 * Ties AppleScript phrases to enum values in constant tables and finds the phrase for a value. The
 * spans and phrases handed out view static data, so they stay valid for the whole run.
 */
#include "platform/scripting/terminology.h"

#include <algorithm>

namespace scripting {

namespace {

// Order matters to a reader that takes the first match: with "menu bar" ahead of "menu bar item",
// it would stop early and leave "item" behind.
constexpr Term<ElementClass> kElementClasses[] = {
    {"application process", ElementClass::ApplicationProcess},
    {"application", ElementClass::Application},
    {"menu bar item", ElementClass::MenuBarItem},
    {"menu bar", ElementClass::MenuBar},
    {"window", ElementClass::Window},
    {"checkbox", ElementClass::Checkbox},
};

constexpr Term<PropertyName> kProperties[] = {
    {"value", PropertyName::Value},
    {"input volume", PropertyName::InputVolume},
};

constexpr Term<CommandName> kCommands[] = {
    {"get", CommandName::Get},
    {"click", CommandName::Click},
    {"key code", CommandName::KeyCode},
    {"display notification", CommandName::DisplayNotification},
    {"volume settings", CommandName::VolumeSettings},
    {"set volume", CommandName::SetVolume},
};

constexpr Term<ValueClass> kValueClasses[] = {
    {"text", ValueClass::Text},
    {"integer", ValueClass::Integer},
};

template <class Meaning>
std::string_view phraseIn(std::span<const Term<Meaning>> terms, Meaning meaning) {
  // The result is used without a comparison to end(), so every enum value passed in needs a row in
  // its table. If two phrases shared a meaning, the first would be given.
  return std::find_if(terms.begin(), terms.end(),
                      [&](const Term<Meaning>& term) { return term.meaning == meaning; })
      ->phrase;
}

}  // namespace

std::span<const Term<ElementClass>> elementClassTerms() {
  return kElementClasses;
}
std::span<const Term<PropertyName>> propertyTerms() {
  return kProperties;
}
std::span<const Term<CommandName>> commandTerms() {
  return kCommands;
}
std::span<const Term<ValueClass>> valueClassTerms() {
  return kValueClasses;
}

std::string_view phrase(ElementClass elementClass) {
  return phraseIn(elementClassTerms(), elementClass);
}
std::string_view phrase(PropertyName property) {
  return phraseIn(propertyTerms(), property);
}
std::string_view phrase(CommandName command) {
  return phraseIn(commandTerms(), command);
}

}  // namespace scripting
