#include "console/sim/quick_json.h"

#include <simdjson.h>

#include <cstdint>
#include <string>

namespace {

nlohmann::json converted(simdjson::dom::element element) {
  using Type = simdjson::dom::element_type;
  switch (element.type()) {
    case Type::ARRAY: {
      const simdjson::dom::array entries(element);
      nlohmann::json list = nlohmann::json::array();
      auto& values = list.get_ref<nlohmann::json::array_t&>();
      values.reserve(entries.size());
      for (simdjson::dom::element entry : entries) values.push_back(converted(entry));
      return list;
    }
    case Type::OBJECT: {
      nlohmann::json object = nlohmann::json::object();
      auto& members = object.get_ref<nlohmann::json::object_t&>();
      for (simdjson::dom::key_value_pair member : simdjson::dom::object(element)) {
        // A key given twice keeps its last value, as with nlohmann's reader.
        members.insert_or_assign(std::string(member.key), converted(member.value));
      }
      return object;
    }
    case Type::INT64: {
      const std::int64_t number = element.get_int64().value_unsafe();
      if (number >= 0) return static_cast<std::uint64_t>(number);
      return number;
    }
    case Type::UINT64:
      return element.get_uint64().value_unsafe();
    case Type::DOUBLE:
      return element.get_double().value_unsafe();
    case Type::STRING:
      return std::string(element.get_string().value_unsafe());
    case Type::BOOL:
      return element.get_bool().value_unsafe();
    case Type::NULL_VALUE:
      break;
  }
  return nullptr;
}

}  // namespace

std::optional<nlohmann::json> quickJson(std::string_view text) {
  simdjson::dom::parser parser;
  const simdjson::padded_string padded(text);
  simdjson::dom::element document;
  if (parser.parse(padded).get(document) != simdjson::SUCCESS) return std::nullopt;
  return converted(document);
}
