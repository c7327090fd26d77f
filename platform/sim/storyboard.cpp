#include <map>

#include "platform/bundle.h"
#include "platform/model/storyboard.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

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
  if (!world.appRunning()) return model::readStoryboard(*path, name);
  auto& read = world.process().state<ReadStoryboards>().byPath;
  auto found = read.find(*path);
  if (found == read.end()) found = read.emplace(*path, model::readStoryboard(*path, name)).first;
  return found->second;
}
