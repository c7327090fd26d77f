#include "platform/file_manager.h"

#include <filesystem>

#include "platform/foundation/defaults_store.h"
#include "platform/sim/world.h"

using namespace mac;

// The app's files sit beside its user defaults, in the world that outlives the app.
NSURL NSFileManager::applicationSupportDirectory() const {
  const auto folder = std::filesystem::path(sim::World::current().defaults().path()).parent_path();
  return NSURL::fileURLWithPath(folder.empty() ? "." : folder.string(), true);
}
