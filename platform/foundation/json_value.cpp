/*
 * Converts between Value trees and JSON, and renders numbers and rectangles as JSON. Both
 * directions recurse through arrays and dictionaries, with jsonFromValue and jsonFromDictionary
 * calling each other. A null at any depth makes valueFromJson give nothing for the whole tree,
 * rather than drop that element.
 */
#include "platform/foundation/json_value.h"

#include <cmath>
#include <cstdint>

using namespace mac;

namespace model {

nlohmann::json numberJson(double value) {
  // 3.0 becomes 3, while 2.5 stays a double. The 1e15 limit keeps the cast within int64_t; NaN
  // fails the first test and infinity the second, so neither is cast.
  if (std::trunc(value) == value && std::abs(value) < 1e15) return static_cast<std::int64_t>(value);
  return value;
}

nlohmann::json rectJson(NSRect rect) {
  return {numberJson(rect.origin.x), numberJson(rect.origin.y), numberJson(rect.size.width),
          numberJson(rect.size.height)};
}

nlohmann::json rectJson(const std::optional<NSRect>& rect) {
  return rect ? rectJson(*rect) : nlohmann::json();
}

nlohmann::json jsonFromValue(const Value& value) {
  if (auto boolean = value.asBool()) return *boolean;
  if (auto integer = value.asInteger()) return *integer;
  if (auto real = value.asReal()) return *real;
  if (auto* text = value.asString()) return *text;
  if (auto* array = value.asArray()) {
    nlohmann::json json = nlohmann::json::array();
    for (const Value& element : *array) json.push_back(jsonFromValue(element));
    return json;
  }
  // The dereference relies on the value being a dictionary once the kinds above are ruled out.
  return jsonFromDictionary(*value.asDictionary());
}

nlohmann::json jsonFromDictionary(const Value::Dictionary& dictionary) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, element] : dictionary) json[key] = jsonFromValue(element);
  return json;
}

std::optional<Value> valueFromJson(const nlohmann::json& json) {
  if (json.is_boolean()) return Value(json.get<bool>());
  // is_number() is true for integers as well, so this test must come first, or 3 would become a
  // real.
  if (json.is_number_integer()) return Value(json.get<std::int64_t>());
  if (json.is_number()) return Value(json.get<double>());
  if (json.is_string()) return Value(json.get<std::string>());
  if (json.is_array()) {
    Value::Array array;
    for (const auto& element : json) {
      auto value = valueFromJson(element);
      if (!value) return std::nullopt;
      array.push_back(*value);
    }
    return Value(std::move(array));
  }
  if (json.is_object()) {
    Value::Dictionary dictionary;
    for (const auto& [key, element] : json.items()) {
      auto value = valueFromJson(element);
      if (!value) return std::nullopt;
      dictionary.emplace(key, *value);
    }
    return Value(std::move(dictionary));
  }
  return std::nullopt;
}

}  // namespace model
