/*
 * Writes script values back as AppleScript source and coerces them to text, integers or booleans.
 * Everything that names an object goes through the one-element sourceText, which the path and
 * value overloads build on. A coercion that does not apply ends in cantMake, which puts the
 * value's source text into the -1700 error. Volume records and object references have no coercion,
 * and only a boolean passes as a boolean.
 */
#include "platform/scripting/script_value.h"

#include <charconv>

#include "platform/scripting/script_error.h"

namespace scripting {

namespace {

// Escapes quotes and backslashes, so a"b comes out as "a\"b". Other characters, line breaks
// included, pass unchanged.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string sourceText(const ElementSpecifier& element) {
  const auto* index = std::get_if<std::int32_t>(&element.key);
  return std::string(phrase(element.elementClass)) + " " +
         (index ? std::to_string(*index) : quoted(std::get<std::string>(element.key)));
}

ScriptError cantMake(const ScriptValue& value, std::string_view valueClass) {
  return {error_number::kCantMakeInto,
          "Can’t make " + sourceText(value) + " into type " + std::string(valueClass) + "."};
}

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Spelled out for clang 14, which does not deduce an aggregate's arguments by itself.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

std::string sourceText(std::span<const ElementSpecifier> path) {
  std::string text;
  // A path is stored from the application down, so it is walked backwards: application "System
  // Events", window 1 reads `window 1 of application "System Events"`. An empty path gives empty
  // text.
  for (auto element = path.rbegin(); element != path.rend(); ++element) {
    if (!text.empty()) text += " of ";
    text += sourceText(*element);
  }
  return text;
}

std::string sourceText(const ScriptValue& value) {
  return std::visit(Overloaded{
                        [](bool boolean) -> std::string { return boolean ? "true" : "false"; },
                        [](std::int32_t integer) { return std::to_string(integer); },
                        [](const std::string& text) { return quoted(text); },
                        [](const VolumeSettings& settings) {
                          return "{input volume:" + std::to_string(settings.inputVolume) + "}";
                        },
                        [](const ObjectReference& reference) { return sourceText(reference.path); },
                    },
                    value);
}

std::string asText(const ScriptValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return std::to_string(*integer);
  if (const auto* boolean = std::get_if<bool>(&value)) return *boolean ? "true" : "false";
  throw cantMake(value, "text");
}

std::int32_t asInteger(const ScriptValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return *integer;
  if (const auto* boolean = std::get_if<bool>(&value)) return *boolean ? 1 : 0;
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::int32_t integer = 0;
    const char* end = text->data() + text->size();
    // The whole text has to be a number in range: "75" gives 75, while "75%" stops early,
    // "3000000000" overflows and "" has no digits, so these three reach the throw.
    const auto [stop, failure] = std::from_chars(text->data(), end, integer);
    if (failure == std::errc() && stop == end) return integer;
  }
  throw cantMake(value, "integer");
}

bool asBoolean(const ScriptValue& value) {
  if (const auto* boolean = std::get_if<bool>(&value)) return *boolean;
  throw cantMake(value, "boolean");
}

}  // namespace scripting
