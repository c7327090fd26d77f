#include "platform/user_defaults.h"

#include <memory>

#include "platform/desktop/app_paths.h"
#include "platform/desktop/host.h"
#include "platform/model/seam_host.h"

using namespace mac;

namespace {

// The app's domain in the same property-list file as on the simulated Mac, read when the app
// first asks.
struct UserDefaultsState {
  std::shared_ptr<NSUserDefaults> standard = std::make_shared<NSUserDefaults>();
  std::unique_ptr<model::DefaultsStore> store;
};

}  // namespace

model::DefaultsStore& model::SeamHost::appDefaultsStore() {
  auto& state = desktop::Host::current().state<UserDefaultsState>();
  if (!state.store)
    state.store = std::make_unique<model::DefaultsStore>(desktop::appPaths().defaults);
  return *state.store;
}

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
  return desktop::Host::current().state<UserDefaultsState>().standard;
}
