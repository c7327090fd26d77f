#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/class_registry.h"
#include "platform/coder.h"
#include "platform/foundation/storyboard_description.h"
#include "platform/geometry.h"
#include "platform/value.h"

namespace model {

// Builds objects of an archive through the registered classes.
class ArchiveBuilder {
 public:
  // Builds the object and everything under it, then connects the outlets of the objects
  // built (`owner`, when given, receives the outlets of `archived` instead of the object).
  mac::Id build(const ArchivedObject& archived);
  mac::Id buildChild(const ArchivedObject& archived);
  void connectOutlets(mac::NSObject& owner, const std::map<std::string, std::string>& outlets,
                      const std::string& sceneName);
  // Connects the "target" of each control built to the object it names.
  void connectTargets(const mac::Id& owner, const std::string& sceneName);

 private:
  std::map<std::string, mac::Id> objectsById_;
  std::vector<std::pair<mac::Id, std::string>> targetsToConnect_;
};

// initWithCoder:'s view of an archived object.
class ArchiveCoder : public mac::NSCoder {
 public:
  ArchiveCoder(const ArchivedObject& archived, ArchiveBuilder& builder)
      : archived_(archived), builder_(builder) {}
  const std::string& className() const override { return archived_.className; }
  const std::string& identifier() const override { return archived_.identifier; }
  std::optional<mac::NSRect> decodeRect(const std::string& key) const override;
  std::optional<mac::Value> decodeValue(const std::string& key) const override;
  std::vector<mac::Id> decodeObjects(const std::string& key) const override;

 private:
  const ArchivedObject& archived_;
  ArchiveBuilder& builder_;
};

// The constructor registered for a class, or nothing.
const mac::ArchiveConstructor* archivedClass(const std::string& className);

}  // namespace model
