#include "platform/sim/storyboard.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/diagnostics.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

NSStoryboard::NSStoryboard() : state_(std::make_unique<State>()) {}

NSStoryboard::~NSStoryboard() = default;

namespace {

// The storyboards a process has read, by path: a launch reads each file once, however often
// the app asks for it.
struct ReadStoryboards {
  std::map<std::string, std::shared_ptr<NSStoryboard>> byPath;
};

}  // namespace

std::shared_ptr<NSStoryboard> NSStoryboard::storyboardWithName(
    const std::string& name, const std::shared_ptr<NSBundle>& bundle) {
  auto path = bundle->pathForResource(name, "storyboard");
  if (!path) return nullptr;
  sim::World& world = sim::World::current();
  ReadStoryboards* read = world.appRunning() ? &world.process().state<ReadStoryboards>() : nullptr;
  if (read) {
    if (auto found = read->byPath.find(*path); found != read->byPath.end()) return found->second;
  }
  std::ifstream file(*path);
  std::stringstream contents;
  contents << file.rdbuf();
  try {
    auto json = nlohmann::json::parse(contents.str());
    auto storyboard = std::make_shared<NSStoryboard>();
    State& state = *storyboard->state_;
    if (json.contains("applicationDelegate")) {
      state.applicationDelegate = sim::archivedObjectFromJson(json["applicationDelegate"]);
    }
    const auto sceneList = json.value("scenes", nlohmann::json::object());
    for (const auto& [identifier, scene] : sceneList.items()) {
      state.scenes.emplace(identifier, sim::archivedObjectFromJson(scene));
    }
    if (read) read->byPath[*path] = storyboard;
    return storyboard;
  } catch (const std::exception& error) {
    fatalPackagingError("readable storyboard " + name + " (" + error.what() + ")");
  }
}

Id NSStoryboard::instantiateControllerWithIdentifier(const std::string& identifier) {
  auto found = state_->scenes.find(identifier);
  if (found == state_->scenes.end()) return nullptr;
  sim::ArchiveBuilder builder;
  return builder.build(found->second);
}

namespace sim {

Id instantiateApplicationDelegate(NSStoryboard& storyboard) {
  const auto& delegate = NSStoryboard::State::of(storyboard).applicationDelegate;
  if (!delegate) return nullptr;
  ArchiveBuilder builder;
  return builder.build(*delegate);
}

}  // namespace sim
