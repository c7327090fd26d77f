#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The description of the simulated Mac in the file at `path`; nothing, with `fault` naming
// the file and what is wrong, when it cannot be read or holds no JSON object.
std::optional<nlohmann::json> readWorldFile(const std::string& path, std::string& fault);
