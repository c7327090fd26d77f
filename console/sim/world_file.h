#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// The description of the simulated Mac in the file at `path`; nothing, with `fault` naming
// the file, the key and what is wrong, when it cannot be read, holds no JSON object or does not
// describe a Mac the simulator can build (see checkWorldDescription).
std::optional<nlohmann::json> readWorldFile(const std::string& path, std::string& fault);

// The same for the text of a world file read from `path`.
std::optional<nlohmann::json> worldDescriptionFromText(std::string_view text,
                                                       const std::string& path, std::string& fault);
