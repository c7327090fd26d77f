#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// What a person sees change on the simulated screen between two states of the world (`state`
// JSON), in words, one phrase per change, without the console's "# ". Paths with words of
// their own are in statePhrases(); any other changed value reads "<path> changed".
std::vector<std::string> describeStateChanges(const nlohmann::json& before,
                                              const nlohmann::json& after);
