#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Tells in words what changed between two looks at what a host shows (its `state`), for a host
// that keeps no journal of its changes (the desktop), in the words the simulated Mac's console
// uses. Each look is the whole state, read once.
class LookNarrator {
 public:
  // What changed since the last look, given the state now; nothing at the first look.
  std::vector<std::string> changesSince(nlohmann::json now);
  bool hasLooked() const { return !told_.is_null(); }

 private:
  nlohmann::json told_;
};
