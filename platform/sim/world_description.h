#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sim {

// What is wrong in a description of the simulated Mac: the key, as a dotted path of keys and
// list indices ("audio.devices.0.id"), and the fault.
struct DescriptionFault {
  std::string key;
  std::string fault;
};

// Checks a description before a World is built from it: every key is one the simulated Mac
// knows, every value of its type and in its range, and the values that refer to one another
// agree (the default output is one of the devices). Missing keys take the default world's
// values. Nothing when the description can be used.
std::optional<DescriptionFault> checkWorldDescription(const nlohmann::json& description);

}  // namespace sim
