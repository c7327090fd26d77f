#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/value.h"

namespace model {

// One object of an interface archive (our storyboard format, a JSON file):
//   {"class": "CToggleButton", "id": "master", "frame": [x, y, w, h],
//    "attributes": {...decoded by initWithCoder...},
//    "userDefinedAttributes": {...set by key after construction...},
//    "outlets": {"outletName": "id of an object of the scene"},
//    "subviews": [...], "view": {...}, "window": {...}, "contentViewController": {...}}
// A control's "target" attribute names the object its action goes to: "owner" (the controller
// whose view holds it) or the id of an object of the scene. A controller's "view", and a window
// controller's "window", are built when the controller first needs them.
struct ArchivedObject {
  std::string className;
  std::string identifier;
  std::optional<mac::NSRect> frame;
  mac::Value::Dictionary attributes;
  std::vector<std::pair<std::string, mac::Value>> userDefinedAttributes;
  std::map<std::string, std::string> outlets;
  std::map<std::string, std::vector<ArchivedObject>> children;
};

// Reads one archived object; throws std::runtime_error naming what is malformed.
ArchivedObject archivedObjectFromJson(const nlohmann::json& json);

// A storyboard file: {"applicationDelegate": {...}, "scenes": {"identifier": {...}}}. Only a
// description: what builds objects from it is the host's object model.
struct StoryboardDescription {
  std::optional<ArchivedObject> applicationDelegate;
  std::map<std::string, ArchivedObject> scenes;
};

// The storyboard that TEXT describes; throws std::exception when TEXT is not one.
StoryboardDescription parseStoryboardDescription(std::string_view text);

// The storyboard of the file at PATH; throws std::exception when the file cannot be read or is
// not one.
StoryboardDescription readStoryboardDescription(const std::string& path);

}  // namespace model
