/*
 * Reads JSON with simdjson and copies it into nlohmann values or typed apps. Both entry points own
 * the parser, because the elements that parsed() returns point into its memory; everything is
 * copied out before the parser goes. quickWorld() tries the typed path for the list of apps first
 * and falls back to converting the whole document when that path does not fit.
 */
#include "console/sim/quick_json.h"

#include <simdjson.h>

#include <cstdint>
#include <string>

namespace {

// Calls itself for each nested value. The switch has already settled the type, which is what
// allows the value_unsafe() reads below.
nlohmann::json converted(simdjson::dom::element element) {
  using Type = simdjson::dom::element_type;
  switch (element.type()) {
    case Type::ARRAY: {
      const simdjson::dom::array entries(element);
      nlohmann::json list = nlohmann::json::array();
      auto& values = list.get_ref<nlohmann::json::array_t&>();
      // Only a reservation: simdjson caps the count it reports for very long arrays, and push_back
      // grows the list past it.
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
      // simdjson reports every whole number that fits as INT64, so 5 arrives signed and leaves
      // unsigned, while -5 stays signed. UINT64 comes only for values above the signed maximum.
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

// The entry as an app when the format takes it as it stands; nothing for anything else.
std::optional<sim::AppDescription> plainApp(simdjson::dom::element entry) {
  simdjson::dom::object members;
  if (entry.get_object().get(members) != simdjson::SUCCESS) return std::nullopt;
  sim::AppDescription app;
  // Tells a missing "policy" from a given 0. The other two keys may be absent and then keep the
  // defaults of AppDescription.
  bool withPolicy = false;
  // A key given twice keeps its last value, as in converted().
  for (simdjson::dom::key_value_pair member : members) {
    const simdjson::dom::element value = member.value;
    if (member.key == "name") {
      if (value.is_null()) {
        // Also undoes a name set by an earlier "name" key in the same entry.
        app.name.reset();
      } else if (value.is_string()) {
        app.name = std::string(value.get_string().value_unsafe());
      } else {
        return std::nullopt;
      }
    } else if (member.key == "policy") {
      // A policy written as 1.0 is a DOUBLE and is turned down here, although its value is whole.
      const auto type = value.type();
      if (type != simdjson::dom::element_type::INT64 &&
          type != simdjson::dom::element_type::UINT64) {
        return std::nullopt;
      }
      std::int64_t policy = 0;
      // A UINT64 is too large for get_int64(), which then fails. The range test keeps the cast
      // below to 0, 1 or 2; a 3 gives up the entry.
      if (value.get_int64().get(policy) != simdjson::SUCCESS || policy < 0 || policy > 2) {
        return std::nullopt;
      }
      app.policy = static_cast<mac::NSApplicationActivationPolicy>(policy);
      withPolicy = true;
    } else if (member.key == "hidden") {
      if (value.get_bool().get(app.hidden) != simdjson::SUCCESS) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!withPolicy) return std::nullopt;
  return app;
}

std::optional<std::vector<sim::AppDescription>> plainApps(simdjson::dom::element list) {
  simdjson::dom::array entries;
  if (list.get_array().get(entries) != simdjson::SUCCESS) return std::nullopt;
  std::vector<sim::AppDescription> apps;
  apps.reserve(entries.size());
  for (simdjson::dom::element entry : entries) {
    auto app = plainApp(entry);
    // One entry that does not fit gives up the whole list, so the caller never gets a part of it.
    if (!app) return std::nullopt;
    apps.push_back(std::move(*app));
  }
  return apps;
}

// The document of `text`, kept in `parser`; nothing when simdjson refuses it.
std::optional<simdjson::dom::element> parsed(simdjson::dom::parser& parser, std::string_view text) {
  // simdjson reads a little past the end of its input, hence the padded copy. The copy may go on
  // return, since the parsed document lives in the parser.
  const simdjson::padded_string padded(text);
  simdjson::dom::element document;
  if (parser.parse(padded).get(document) != simdjson::SUCCESS) return std::nullopt;
  return document;
}

}  // namespace

std::optional<nlohmann::json> quickJson(std::string_view text) {
  simdjson::dom::parser parser;
  const auto document = parsed(parser, text);
  if (!document) return std::nullopt;
  return converted(*document);
}

std::optional<QuickWorld> quickWorld(std::string_view text) {
  simdjson::dom::parser parser;
  const auto document = parsed(parser, text);
  if (!document) return std::nullopt;
  simdjson::dom::object members;
  if (document->get_object().get(members) != simdjson::SUCCESS) {
    return QuickWorld{converted(*document), std::nullopt};
  }
  std::optional<simdjson::dom::element> appList;
  for (simdjson::dom::key_value_pair member : members) {
    if (member.key == "apps") appList = member.value;  // the last one, as in converted()
  }
  // A missing "apps" key and a list with an entry that does not fit both leave this empty, and the
  // whole document is converted instead.
  auto apps = appList ? plainApps(*appList) : std::nullopt;
  if (!apps) return QuickWorld{converted(*document), std::nullopt};
  QuickWorld world{nlohmann::json::object(), std::move(apps)};
  auto& rest = world.rest.get_ref<nlohmann::json::object_t&>();
  for (simdjson::dom::key_value_pair member : members) {
    // Skips every "apps" key, so that an earlier duplicate does not turn up in `rest` either.
    if (member.key != "apps")
      rest.insert_or_assign(std::string(member.key), converted(member.value));
  }
  return world;
}
