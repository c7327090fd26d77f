/*
 * Answers for the simulated Mac: the info object is kept once per process, made on first use,
 * while the version check asks the current world, whichever object is used.
 */
#include "platform/process_info.h"

#include "platform/sim/process.h"
#include "platform/sim/system_version.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {
struct ProcessInfoState {
  std::shared_ptr<NSProcessInfo> info = std::make_shared<NSProcessInfo>();
};
}  // namespace

std::shared_ptr<NSProcessInfo> NSProcessInfo::processInfo() {
  return sim::World::current().process().state<ProcessInfoState>().info;
}

bool NSProcessInfo::isOperatingSystemAtLeastVersion(const NSOperatingSystemVersion& version) const {
  return sim::World::current().systemVersion().isAtLeast(version);
}
