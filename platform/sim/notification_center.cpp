#include "platform/notification_center.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {
struct DefaultCenterState {
  std::shared_ptr<NSNotificationCenter> center = std::make_shared<NSNotificationCenter>();
};
}  // namespace

std::shared_ptr<NSNotificationCenter> NSNotificationCenter::defaultCenter() {
  return sim::World::current().process().state<DefaultCenterState>().center;
}
