#include "platform/model/process_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> released;

struct Registry {
  std::vector<int> entries;
  ~Registry() { released.push_back("registry"); }
};

// Made after the registry, it takes its entry out of it as it goes: the registry must still
// be there, and still be found in the store.
struct Client {
  model::ProcessStore* store = nullptr;
  ~Client() {
    Registry* registry = store->existing<Registry>();
    released.push_back(registry && registry->entries.size() == 1 ? "client, registry still there"
                                                                 : "client, registry gone");
    if (registry) registry->entries.pop_back();
  }
};

struct Unrelated {
  ~Unrelated() { released.push_back("unrelated"); }
};

TEST(ProcessStore, ReleasesNewestFirstWhileEarlierOnesCanStillBeFound) {
  released.clear();
  {
    model::ProcessStore store;
    EXPECT_EQ(store.existing<Registry>(), nullptr);
    store.state<Registry>().entries.push_back(1);
    store.state<Client>().store = &store;
    store.state<Unrelated>();
    EXPECT_EQ(&store.state<Registry>(), store.existing<Registry>());  // one of each type
  }
  EXPECT_EQ(released,
            (std::vector<std::string>{"unrelated", "client, registry still there", "registry"}));
}

}  // namespace
