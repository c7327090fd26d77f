/*
 * Maps class names to the constructors used for archived objects. The map is filled with the
 * platform's classes on first use, and registering a name adds to it or replaces what was there.
 */
#include "platform/class_registry.h"

#include <map>

#include "platform/sim/archive.h"
#include "platform/sim/platform_classes.h"

using namespace mac;

namespace {

std::map<std::string, ArchiveConstructor>& registry() {
  static std::map<std::string, ArchiveConstructor> classes = [] {
    std::map<std::string, ArchiveConstructor> platformClasses;
    for (auto& [name, constructor] : sim::platformArchivedClasses()) {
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

namespace sim {

const ArchiveConstructor* archivedClass(const std::string& className) {
  auto found = registry().find(className);
  // The pointer stays valid as classes are added, since map elements do not move.
  return found == registry().end() ? nullptr : &found->second;
}

}  // namespace sim
