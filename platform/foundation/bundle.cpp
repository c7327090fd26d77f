#include "platform/bundle.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/foundation/property_list.h"

using namespace mac;

// A bundle is a folder laid out as on a Mac; where the running app's bundle is, the host knows
// (NSBundle::mainBundle).

namespace {

// The bundle's information dictionary. The file is read each time, but it is parsed again only
// when its bytes differ from those parsed last for the same bundle.
std::optional<Value::Dictionary> infoDictionary(const std::string& bundlePath) {
  std::ifstream file(bundlePath + "/Contents/Info.plist");
  if (!file) return std::nullopt;
  std::stringstream contents;
  contents << file.rdbuf();
  std::string bytes = contents.str();
  struct Parsed {
    std::string bytes;
    std::optional<Value::Dictionary> info;
  };
  static std::mutex mutex;
  static std::map<std::string, Parsed> parsed;
  std::lock_guard lock(mutex);
  auto found = parsed.find(bundlePath);
  if (found != parsed.end() && found->second.bytes == bytes) return found->second.info;
  auto info = model::dictionaryFromPropertyList(bytes);
  parsed[bundlePath] = Parsed{std::move(bytes), info};
  return info;
}

}  // namespace

struct NSBundle::State {
  std::string bundlePath;
};

NSBundle::NSBundle(std::string bundlePath) : state_(std::make_unique<State>()) {
  state_->bundlePath = std::move(bundlePath);
}

NSBundle::~NSBundle() = default;

const std::string& NSBundle::bundlePath() const {
  return state_->bundlePath;
}

std::string NSBundle::resourcePath() const {
  return state_->bundlePath + "/Contents/Resources";
}

std::optional<std::string> NSBundle::pathForResource(const std::string& name,
                                                     const std::string& extension) const {
  std::string path = resourcePath() + "/" + name;
  if (!extension.empty()) path += "." + extension;
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  return path;
}

std::optional<Value> NSBundle::objectForInfoDictionaryKey(const std::string& key) const {
  const auto info = infoDictionary(state_->bundlePath);
  if (!info) return std::nullopt;
  auto found = info->find(key);
  if (found == info->end()) return std::nullopt;
  return found->second;
}
