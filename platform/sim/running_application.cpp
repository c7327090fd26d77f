/*
 * Copies the current world's list of running applications, so later launches or exits do not alter
 * a result already returned.
 */
#include "platform/sim/running_application.h"

#include "platform/sim/application_list.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {

std::vector<std::shared_ptr<NSRunningApplication>> runningApplicationsOfWorld() {
  const auto& running = World::current().apps().running();
  return {running.begin(), running.end()};
}

}  // namespace sim
