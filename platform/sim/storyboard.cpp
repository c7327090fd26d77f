#include "platform/storyboard.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/diagnostics.h"
#include "platform/sim/archive.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

// A storyboard file: {"applicationDelegate": {...}, "scenes": {"identifier": {...}}}.
class ArchivedStoryboard : public NSStoryboard {
 public:
  ArchivedStoryboard(std::optional<sim::ArchivedObject> delegate,
                     std::map<std::string, sim::ArchivedObject> scenes)
      : delegate_(std::move(delegate)), scenes_(std::move(scenes)) {}

  Id instantiateControllerWithIdentifier(const std::string& identifier) override {
    auto found = scenes_.find(identifier);
    if (found == scenes_.end()) return nullptr;
    sim::ArchiveBuilder builder;
    return builder.build(found->second);
  }

  Id instantiateApplicationDelegate() override {
    if (!delegate_) return nullptr;
    sim::ArchiveBuilder builder;
    return builder.build(*delegate_);
  }

 private:
  std::optional<sim::ArchivedObject> delegate_;
  std::map<std::string, sim::ArchivedObject> scenes_;
};

// The storyboards a process has read, by path: a launch reads each file once, however often
// the app asks for it.
struct ReadStoryboards {
  std::map<std::string, std::shared_ptr<NSStoryboard>> byPath;
};

std::shared_ptr<NSStoryboard> readStoryboard(const std::string& name, const std::string& path);

}  // namespace

std::shared_ptr<NSStoryboard> NSStoryboard::storyboardWithName(
    const std::string& name, const std::shared_ptr<NSBundle>& bundle) {
  auto path = bundle->pathForResource(name, "storyboard");
  if (!path) return nullptr;
  sim::World& world = sim::World::current();
  if (!world.appRunning()) return readStoryboard(name, *path);
  auto& read = world.process().state<ReadStoryboards>().byPath[*path];
  if (!read) read = readStoryboard(name, *path);
  return read;
}

namespace {

std::shared_ptr<NSStoryboard> readStoryboard(const std::string& name, const std::string& path) {
  std::ifstream file(path);
  std::stringstream contents;
  contents << file.rdbuf();
  try {
    auto json = nlohmann::json::parse(contents.str());
    std::optional<sim::ArchivedObject> delegate;
    if (json.contains("applicationDelegate")) {
      delegate = sim::archivedObjectFromJson(json["applicationDelegate"]);
    }
    std::map<std::string, sim::ArchivedObject> scenes;
    const auto sceneList = json.value("scenes", nlohmann::json::object());
    for (const auto& [identifier, scene] : sceneList.items()) {
      scenes.emplace(identifier, sim::archivedObjectFromJson(scene));
    }
    return std::make_shared<ArchivedStoryboard>(std::move(delegate), std::move(scenes));
  } catch (const std::exception& error) {
    fatalPackagingError("readable storyboard " + name + " (" + error.what() + ")");
  }
}

}  // namespace
