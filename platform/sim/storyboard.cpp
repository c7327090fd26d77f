#include "platform/model/storyboard.h"
#include "platform/bundle.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

// A launch reads each file once; outside the app's process it is read on every call.
std::shared_ptr<NSStoryboard> NSStoryboard::storyboardWithName(
    const std::string& name, const std::shared_ptr<NSBundle>& bundle) {
  auto path = bundle->pathForResource(name, "storyboard");
  if (!path) return nullptr;
  sim::World& world = sim::World::current();
  if (!world.appRunning()) return model::readStoryboard(*path, name);
  return world.process().state<model::ReadStoryboards>().read(*path, name);
}
