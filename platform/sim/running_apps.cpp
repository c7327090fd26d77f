/*
 * Returns a copy of the world's running list; the application objects themselves are shared.
 */
#include "platform/sim/running_apps.h"

#include "platform/sim/world.h"

using namespace mac;

namespace sim {

std::vector<std::shared_ptr<NSRunningApplication>> runningApplicationsOfWorld() {
  const auto& running = World::current().apps().running();
  return {running.begin(), running.end()};
}

}  // namespace sim
