#include "platform/bundle.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/model/property_list.h"

using namespace mac;

// A bundle is a folder laid out as on a Mac; where the running app's bundle is, the host knows
// (NSBundle::mainBundle).

std::optional<std::string> NSBundle::pathForResource(const std::string& name,
                                                     const std::string& extension) const {
  std::string path = resourcePath() + "/" + name;
  if (!extension.empty()) path += "." + extension;
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  return path;
}

std::optional<Value> NSBundle::objectForInfoDictionaryKey(const std::string& key) const {
  std::ifstream file(bundlePath_ + "/Contents/Info.plist");
  if (!file) return std::nullopt;
  std::stringstream contents;
  contents << file.rdbuf();
  auto info = model::dictionaryFromPropertyList(contents.str());
  if (!info) return std::nullopt;
  auto found = info->find(key);
  if (found == info->end()) return std::nullopt;
  return found->second;
}
