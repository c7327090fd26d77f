/*
 * Turns archived descriptions into live objects. ArchiveBuilder finds the registered constructor
 * and hands it an ArchiveCoder, which builds nested objects through the same builder. Building
 * fills a table of identifiers and a list of pending targets; connecting reads both, so it must
 * follow the building of the whole tree. Views and windows of controllers are left to closures
 * that use builders of their own, so their identifiers are not shared with the outer scene.
 */
#include "platform/model/archive.h"

#include <utility>

#include "platform/model/host_contract.h"
#include "platform/model/view_controller.h"
#include "platform/model/window_controller.h"

using namespace mac;

namespace model {
Id ArchiveBuilder::build(const ArchivedObject& archived) {
  Id object = buildChild(archived);
  // A view controller's outlets wait for loadView, since the objects they name belong to a view
  // that is not built yet.
  if (object && !archived.outlets.empty() && !std::dynamic_pointer_cast<NSViewController>(object)) {
    connectOutlets(*object, archived.outlets, archived.className);
  }
  if (object) connectTargets(object, archived.className);
  return object;
}

// Builds and registers without connecting anything. The constructor may ask the coder for
// children, which comes back here, so nested objects are registered before the object that
// contains them.
Id ArchiveBuilder::buildChild(const ArchivedObject& archived) {
  const ArchiveConstructor* constructor = archivedClass(archived.className);
  if (!constructor) model::hostContract().fatalPackagingError("class " + archived.className);
  ArchiveCoder coder(archived, *this);
  Id object = (*constructor)(coder);
  if (!object) return nullptr;
  for (const auto& [key, value] : archived.userDefinedAttributes) {
    if (!object->setValueForKey(key, value)) {
      model::hostContract().fatalPackagingError("attribute " + key + " of " + archived.className);
    }
  }
  // If an identifier occurs twice, the object registered last replaces the earlier one.
  if (!archived.identifier.empty()) objectsById_[archived.identifier] = object;
  // Only queued here, because the named object may be built after this control, for example as a
  // later sibling.
  if (auto target = archived.attributes.find("target"); target != archived.attributes.end()) {
    const std::string* name = target->second.asString();
    if (!name) model::hostContract().fatalPackagingError("target of " + archived.className);
    targetsToConnect_.emplace_back(object, *name);
  }
  if (auto controller = std::dynamic_pointer_cast<NSViewController>(object)) {
    auto found = archived.children.find("view");
    if (found != archived.children.end() && !found->second.empty()) {
      // The view is built when the controller first needs it; its outlets connect then.
      ArchivedObject view = found->second.front();
      auto outlets = archived.outlets;
      auto scene = archived.className;
      // The descriptions are captured by value, as the archive reference may not outlive this
      // call. The controller comes in as a parameter instead of being captured, since a shared
      // pointer to it inside its own state would keep it alive forever.
      NSViewController::State::of(*controller).loadView = [view, outlets,
                                                           scene](NSViewController& owner) {
        ArchiveBuilder viewBuilder;
        auto built = std::dynamic_pointer_cast<NSView>(viewBuilder.buildChild(view));
        if (!built) model::hostContract().fatalPackagingError("view of " + scene);
        // Outlets and targets are connected to the controller, not to the view, which is why the
        // view comes from buildChild and not from build.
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
        auto built = hostContract().windowFromObject(windowBuilder.buildChild(window));
        if (!built) model::hostContract().fatalPackagingError("window of " + scene);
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
    // An unknown identifier and an outlet the owner does not accept are both packaging errors.
    if (found == objectsById_.end() || !owner.connectOutlet(name, found->second)) {
      model::hostContract().fatalPackagingError("outlet " + name + " of " + sceneName);
    }
  }
}

void ArchiveBuilder::connectTargets(const Id& owner, const std::string& sceneName) {
  // The exchange empties the pending list first, so a second call does not connect the same
  // controls again. A control whose target is "owner" gets the object passed in; any other name is
  // looked up among the identifiers.
  for (const auto& [control, name] : std::exchange(targetsToConnect_, {})) {
    Id target = owner;
    if (name != "owner") {
      auto found = objectsById_.find(name);
      target = found == objectsById_.end() ? nullptr : found->second;
    }
    if (!target || !control->connectOutlet("target", target)) {
      model::hostContract().fatalPackagingError("target " + name + " of " + sceneName);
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
