#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sim {
class World;
}

// Tells in words what changed on the simulated Mac since it last told, in the order it
// happened: first what a person touched (the status item, the popover and its switches, menus,
// alerts, the preferences window), then what the system did, in the order it did it, with the
// simulated time where time moved. It looks again only at the parts that may have changed, so
// that its cost follows the change and not the size of the world.
class ChangeNarrator {
 public:
  explicit ChangeNarrator(sim::World& world);

  std::vector<std::string> changesSinceTold();

 private:
  // Looks at one part again; its words when it changed, after `timeLine` when one is given.
  void lookAgain(std::string_view part, std::string timeLine, std::vector<std::string>& lines);

  sim::World& world_;
  nlohmann::json told_ = nlohmann::json::object();
  double toldUpTo_ = 0;
};
