#pragma once

#include <memory>
#include <vector>

#include "platform/running_application.h"

namespace sim {

// The applications running on the simulated Mac, as the workspace lists them.
std::vector<std::shared_ptr<NSRunningApplication>> runningApplicationsOfWorld();

}  // namespace sim
