#include "platform/model/archive.h"

#include <stdexcept>
#include <utility>

#include "platform/diagnostics.h"
#include "platform/model/view_controller.h"
#include "platform/model/window_controller.h"
#include "platform/foundation/json_value.h"

using namespace mac;

namespace model {
namespace {

const char* const kChildKeys[] = {"subviews", "view", "window", "contentView",
                                  "contentViewController"};

Value::Dictionary dictionaryFromJson(const nlohmann::json& json, const char* what) {
  if (json.is_null()) return {};
  auto value = valueFromJson(json);
  if (!value || !value->asDictionary()) {
    throw std::runtime_error(std::string(what) + " must be an object");
  }
  return *value->asDictionary();
}

}  // namespace

ArchivedObject archivedObjectFromJson(const nlohmann::json& json) {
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
    auto& list = archived.children[key];
    if (children.is_array()) {
      for (const auto& child : children) list.push_back(archivedObjectFromJson(child));
    } else {
      list.push_back(archivedObjectFromJson(children));
    }
  }
  return archived;
}

Id ArchiveBuilder::build(const ArchivedObject& archived) {
  Id object = buildChild(archived);
  if (object && !archived.outlets.empty() && !std::dynamic_pointer_cast<NSViewController>(object)) {
    connectOutlets(*object, archived.outlets, archived.className);
  }
  if (object) connectTargets(object, archived.className);
  return object;
}

Id ArchiveBuilder::buildChild(const ArchivedObject& archived) {
  const ArchiveConstructor* constructor = archivedClass(archived.className);
  if (!constructor) fatalPackagingError("class " + archived.className);
  ArchiveCoder coder(archived, *this);
  Id object = (*constructor)(coder);
  if (!object) return nullptr;
  for (const auto& [key, value] : archived.userDefinedAttributes) {
    if (!object->setValueForKey(key, value)) {
      fatalPackagingError("attribute " + key + " of " + archived.className);
    }
  }
  if (!archived.identifier.empty()) objectsById_[archived.identifier] = object;
  if (auto target = archived.attributes.find("target"); target != archived.attributes.end()) {
    const std::string* name = target->second.asString();
    if (!name) fatalPackagingError("target of " + archived.className);
    targetsToConnect_.emplace_back(object, *name);
  }
  if (auto controller = std::dynamic_pointer_cast<NSViewController>(object)) {
    auto found = archived.children.find("view");
    if (found != archived.children.end() && !found->second.empty()) {
      // The view is built when the controller first needs it; its outlets connect then.
      ArchivedObject view = found->second.front();
      auto outlets = archived.outlets;
      auto scene = archived.className;
      NSViewController::State::of(*controller).loadView = [view, outlets,
                                                           scene](NSViewController& owner) {
        ArchiveBuilder viewBuilder;
        auto built = std::dynamic_pointer_cast<NSView>(viewBuilder.buildChild(view));
        if (!built) fatalPackagingError("view of " + scene);
        viewBuilder.connectOutlets(owner, outlets, scene);
        viewBuilder.connectTargets(owner.shared_from_this(), scene);
        return built;
      };
    }
  }
  if (auto controller = std::dynamic_pointer_cast<NSWindowController>(object)) {
    auto found = archived.children.find("window");
    if (found != archived.children.end() && !found->second.empty()) {
      ArchivedObject window = found->second.front();
      auto scene = archived.className;
      NSWindowController::State::of(*controller).loadWindow = [window, scene] {
        ArchiveBuilder windowBuilder;
        auto built = std::dynamic_pointer_cast<NSWindow>(windowBuilder.buildChild(window));
        if (!built) fatalPackagingError("window of " + scene);
        return built;
      };
    }
  }
  return object;
}

void ArchiveBuilder::connectOutlets(NSObject& owner,
                                    const std::map<std::string, std::string>& outlets,
                                    const std::string& sceneName) {
  for (const auto& [name, target] : outlets) {
    auto found = objectsById_.find(target);
    if (found == objectsById_.end() || !owner.connectOutlet(name, found->second)) {
      fatalPackagingError("outlet " + name + " of " + sceneName);
    }
  }
}

void ArchiveBuilder::connectTargets(const Id& owner, const std::string& sceneName) {
  for (const auto& [control, name] : std::exchange(targetsToConnect_, {})) {
    Id target = owner;
    if (name != "owner") {
      auto found = objectsById_.find(name);
      target = found == objectsById_.end() ? nullptr : found->second;
    }
    if (!target || !control->connectOutlet("target", target)) {
      fatalPackagingError("target " + name + " of " + sceneName);
    }
  }
}

std::optional<NSRect> ArchiveCoder::decodeRect(const std::string& key) const {
  if (key == "frame") return archived_.frame;
  return std::nullopt;
}

std::optional<Value> ArchiveCoder::decodeValue(const std::string& key) const {
  auto found = archived_.attributes.find(key);
  if (found == archived_.attributes.end()) return std::nullopt;
  return found->second;
}

std::vector<Id> ArchiveCoder::decodeObjects(const std::string& key) const {
  std::vector<Id> objects;
  auto found = archived_.children.find(key);
  if (found == archived_.children.end()) return objects;
  for (const ArchivedObject& child : found->second) {
    if (key == "view") continue;  // a controller's view loads lazily
    objects.push_back(builder_.buildChild(child));
  }
  return objects;
}

}  // namespace model
