#include "platform/user_defaults.h"

#include "platform/model/seam_host.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {
struct UserDefaultsState {
  std::shared_ptr<NSUserDefaults> standard = std::make_shared<NSUserDefaults>();
};
}  // namespace

// The file belongs to the world: it outlives the app's process.
model::DefaultsStore& model::SeamHost::appDefaultsStore() {
  return sim::World::current().defaults();
}

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
  return sim::World::current().process().state<UserDefaultsState>().standard;
}
