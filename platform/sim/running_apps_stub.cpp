#include "platform/sim/running_apps.h"

// Stands in until the simulated applications arrive.
std::vector<std::shared_ptr<NSRunningApplication>> sim::runningApplicationsOfWorld() {
  return {};
}
