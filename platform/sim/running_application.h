#pragma once

#include <memory>
#include <vector>

#include "platform/running_application.h"

namespace sim {

// The applications running on the simulated Mac, in the order they were launched.
std::vector<std::shared_ptr<mac::NSRunningApplication>> runningApplicationsOfWorld();

}  // namespace sim
