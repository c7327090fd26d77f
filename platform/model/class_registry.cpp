/*
 * Maps class names to the constructors that make their objects from an archive. The map starts
 * with the platform's classes, and registrations add to it or replace entries.
 */
#include "platform/class_registry.h"

#include <map>

#include "platform/model/archive.h"
#include "platform/model/platform_classes.h"

using namespace mac;

namespace {

std::map<std::string, ArchiveConstructor>& registry() {
  // Filled on first use, so a registration made during static initialization finds the map ready.
  static std::map<std::string, ArchiveConstructor> classes = [] {
    std::map<std::string, ArchiveConstructor> platformClasses;
    for (auto& [name, constructor] : model::platformArchivedClasses()) {
      platformClasses.emplace(name, constructor);
    }
    return platformClasses;
  }();
  return classes;
}

}  // namespace

void mac::registerArchivedClass(const std::string& className, ArchiveConstructor constructor) {
  registry()[className] = std::move(constructor);
}

namespace model {

// The pointer stays valid as the map grows, since map entries do not move; registering the same
// name again changes the constructor it points to.
const ArchiveConstructor* archivedClass(const std::string& className) {
  auto found = registry().find(className);
  return found == registry().end() ? nullptr : &found->second;
}

}  // namespace model
