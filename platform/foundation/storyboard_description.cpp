/*
 * Turns the JSON form of a storyboard into a tree of ArchivedObject descriptions.
 * readStoryboardDescription loads a file and passes its text to parseStoryboardDescription, which
 * calls archivedObjectFromJson for the application delegate and each scene; that function calls
 * itself for children. Malformed input ends the work with an exception, so a partial description
 * is never returned.
 */
#include "platform/foundation/storyboard_description.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/foundation/json_value.h"

using namespace mac;

namespace model {
namespace {

// Children are looked up only under these keys; an object nested under another key is ignored
// without an error.
const char* const kChildKeys[] = {"subviews", "view", "window", "contentView",
                                  "contentViewController"};

Value::Dictionary dictionaryFromJson(const nlohmann::json& json, const char* what) {
  // Null counts as empty, since archivedObjectFromJson passes null when "attributes" is absent.
  if (json.is_null()) return {};
  auto value = valueFromJson(json);
  // A null anywhere inside the object also ends up here, as valueFromJson then gives nothing.
  if (!value || !value->asDictionary()) {
    throw std::runtime_error(std::string(what) + " must be an object");
  }
  return *value->asDictionary();
}

}  // namespace

ArchivedObject archivedObjectFromJson(const nlohmann::json& json) {
  // The contains() test must come before json["class"]: on a const object, operator[] requires the
  // key to exist.
  if (!json.is_object() || !json.contains("class") || !json["class"].is_string()) {
    throw std::runtime_error("an archived object needs a \"class\"");
  }
  ArchivedObject archived;
  archived.className = json["class"];
  archived.identifier = json.value("id", "");
  if (json.contains("frame")) {
    const auto& frame = json["frame"];
    if (!frame.is_array() || frame.size() != 4) throw std::runtime_error("a frame has 4 numbers");
    archived.frame = NSMakeRect(frame[0], frame[1], frame[2], frame[3]);
  }
  archived.attributes =
      dictionaryFromJson(json.value("attributes", nlohmann::json()), "attributes");
  const auto userDefined = json.value("userDefinedAttributes", nlohmann::json::object());
  for (const auto& [key, value] : userDefined.items()) {
    auto converted = valueFromJson(value);
    if (!converted) throw std::runtime_error("user-defined attribute " + key + " has no value");
    archived.userDefinedAttributes.emplace_back(key, *converted);
  }
  const auto outlets = json.value("outlets", nlohmann::json::object());
  for (const auto& [name, target] : outlets.items()) {
    archived.outlets[name] = target.get<std::string>();
  }
  for (const char* key : kChildKeys) {
    if (!json.contains(key)) continue;
    const auto& children = json[key];
    // This creates the entry at once, so an empty array still leaves the key with an empty list. A
    // lone object becomes a list of one.
    auto& list = archived.children[key];
    if (children.is_array()) {
      for (const auto& child : children) list.push_back(archivedObjectFromJson(child));
    } else {
      list.push_back(archivedObjectFromJson(children));
    }
  }
  return archived;
}

StoryboardDescription parseStoryboardDescription(std::string_view text) {
  auto json = nlohmann::json::parse(text);
  StoryboardDescription description;
  if (json.contains("applicationDelegate")) {
    description.applicationDelegate = archivedObjectFromJson(json["applicationDelegate"]);
  }
  // Top-level JSON that isn't an object gets past contains(), which answers false, and throws here
  // in value().
  const auto sceneList = json.value("scenes", nlohmann::json::object());
  for (const auto& [identifier, scene] : sceneList.items()) {
    description.scenes.emplace(identifier, archivedObjectFromJson(scene));
  }
  return description;
}

StoryboardDescription readStoryboardDescription(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error(std::strerror(errno));
  std::stringstream contents;
  contents << file.rdbuf();
  return parseStoryboardDescription(contents.str());
}

}  // namespace model
