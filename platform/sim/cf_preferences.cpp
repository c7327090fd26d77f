/*
 * Setting a preference only gathers it in the process's state; synchronizing the same application,
 * user and host writes the gathered changes to the world's store, where others can read them.
 */
#include "platform/cf_preferences.h"

#include "platform/sim/cf_preferences_store.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

// What the process has set and not yet synchronized, per scope.
struct UnsynchronizedPreferences {
  std::map<sim::PreferenceScope, sim::PreferenceChanges> changes;
};

UnsynchronizedPreferences& unsynchronized() {
  return sim::World::current().process().state<UnsynchronizedPreferences>();
}

}  // namespace

// A later set of the same key replaces the earlier one. An empty value is kept as an entry, since
// it tells the store to remove the key.
void mac::CFPreferencesSetValue(const std::string& key, const std::optional<Value>& value,
                                const std::string& applicationID, const std::string& userName,
                                const std::string& hostName) {
  unsynchronized().changes[{applicationID, userName, hostName}].insert_or_assign(key, value);
}

Boolean mac::CFPreferencesSynchronize(const std::string& applicationID, const std::string& userName,
                                      const std::string& hostName) {
  auto& changes = unsynchronized().changes;
  const auto found = changes.find({applicationID, userName, hostName});
  if (found != changes.end()) {
    sim::World::current().cfPreferences().write(found->first, found->second);
    // Otherwise the next synchronize would write these old values over newer ones.
    changes.erase(found);
  }
  return true;
}
