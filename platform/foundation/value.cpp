/*
 * Gives typed access to what a Value stores and prints it in the style of old text property lists.
 * An accessor answers only for the exact kind stored: an integer isn't offered as a real, nor a
 * boolean as an integer. For printing, description() starts describe at depth 0, which recurses
 * through containers and sends strings, keys and numbers through quoted.
 */
#include "platform/value.h"

#include <cctype>
#include <sstream>

namespace mac {

std::optional<bool> Value::asBool() const {
  if (auto* boolean = std::get_if<bool>(&storage_)) return *boolean;
  return std::nullopt;
}

std::optional<std::int64_t> Value::asInteger() const {
  if (auto* integer = std::get_if<std::int64_t>(&storage_)) return *integer;
  return std::nullopt;
}

std::optional<double> Value::asReal() const {
  if (auto* real = std::get_if<double>(&storage_)) return *real;
  return std::nullopt;
}

const std::string* Value::asString() const {
  return std::get_if<std::string>(&storage_);
}
const Value::Array* Value::asArray() const {
  return std::get_if<Array>(&storage_);
}
const Value::Dictionary* Value::asDictionary() const {
  return std::get_if<Dictionary>(&storage_);
}

// One element of another kind, even the real 2.0, rejects the whole array; an empty array gives an
// empty vector.
std::optional<std::vector<std::int64_t>> Value::asIntegerArray() const {
  const Array* array = asArray();
  if (!array) return std::nullopt;
  std::vector<std::int64_t> integers;
  for (const Value& element : *array) {
    auto integer = element.asInteger();
    if (!integer) return std::nullopt;
    integers.push_back(*integer);
  }
  return integers;
}

Value integerArray(const std::vector<std::int64_t>& integers) {
  Value::Array array(integers.begin(), integers.end());
  return Value(std::move(array));
}

namespace {

bool needsQuotes(const std::string& text) {
  // Without quotes an empty string would vanish from the output.
  if (text.empty()) return true;
  for (unsigned char c : text) {
    // A minus sign is outside this set, so -5 prints in quotes while 1.5 prints bare.
    if (!(std::isalnum(c) || c == '_' || c == '.' || c == '/' || c == '$')) return true;
  }
  return false;
}

std::string quoted(const std::string& text) {
  if (!needsQuotes(text)) return text;
  std::string out = "\"";
  for (char c : text) {
    // Escaping the backslash keeps a literal backslash followed by "n" distinct from an escaped
    // newline.
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

void describe(const Value& value, int depth, std::ostringstream& out) {
  // At depth 1, elements are indented by 8 spaces and the closing bracket by 4, level with the
  // line that opened it.
  const std::string indent(4 * (depth + 1), ' ');
  const std::string closingIndent(4 * depth, ' ');
  if (auto boolean = value.asBool()) {
    out << (*boolean ? 1 : 0);
  } else if (auto integer = value.asInteger()) {
    out << quoted(std::to_string(*integer));
  } else if (auto real = value.asReal()) {
    std::ostringstream number;
    // Fifteen digits hide binary rounding: the sum 0.1 + 0.2 prints as 0.3.
    number.precision(15);
    number << *real;
    out << quoted(number.str());
  } else if (auto* text = value.asString()) {
    out << quoted(*text);
  } else if (auto* array = value.asArray()) {
    out << "(\n";
    for (std::size_t i = 0; i < array->size(); ++i) {
      out << indent;
      describe((*array)[i], depth + 1, out);
      out << (i + 1 < array->size() ? ",\n" : "\n");
    }
    out << closingIndent << ")";
  } else if (auto* dictionary = value.asDictionary()) {
    out << "{\n";
    for (const auto& [key, element] : *dictionary) {
      out << indent << quoted(key) << " = ";
      describe(element, depth + 1, out);
      out << ";\n";
    }
    out << closingIndent << "}";
  }
}

}  // namespace

std::string Value::description() const {
  std::ostringstream out;
  describe(*this, 0, out);
  return out.str();
}

}  // namespace mac
