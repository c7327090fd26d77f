/*
 * Looks up an app bundle's resource files and Info.plist values on disk. Nothing is cached: each
 * key lookup reads and parses the plist again, so an edit shows at the next call. The process name
 * is found through that same lookup.
 */
#include "platform/sim/bundle.h"

#include "platform/bundle.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sim/property_list.h"
#include "platform/sim/world.h"

using namespace mac;

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
  return std::make_shared<NSBundle>(sim::World::current().bundlePath());
}

std::optional<std::string> NSBundle::pathForResource(const std::string& name,
                                                     const std::string& extension) const {
  std::string path = resourcePath() + "/" + name;
  if (!extension.empty()) path += "." + extension;
  // A directory of that name does not count as a resource.
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  return path;
}

std::optional<Value> NSBundle::objectForInfoDictionaryKey(const std::string& key) const {
  std::ifstream file(bundlePath_ + "/Contents/Info.plist");
  if (!file) return std::nullopt;
  std::stringstream contents;
  contents << file.rdbuf();
  auto info = sim::dictionaryFromPropertyList(contents.str());
  if (!info) return std::nullopt;
  auto found = info->find(key);
  if (found == info->end()) return std::nullopt;
  return found->second;
}

std::string sim::appProcessName(const std::string& bundlePath) {
  auto name = NSBundle(bundlePath).objectForInfoDictionaryKey("CFBundleName");
  // A missing plist, a missing key and a value that is not a string all give an empty name.
  return name && name->asString() ? *name->asString() : std::string();
}
