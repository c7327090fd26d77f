#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/app_description.h"

// A world file read and checked: the description of the simulated Mac and, when they were read
// apart from it, its applications (they then stand for its "apps").
struct WorldFileContents {
  nlohmann::json description;
  std::optional<std::vector<sim::AppDescription>> apps;
};

// The world in the file at `path`; nothing, with `fault` naming the file, the key and what is
// wrong, when it cannot be read, holds no JSON object or does not describe a Mac the simulator
// can build (see checkWorldDescription).
std::optional<WorldFileContents> readWorldFile(const std::string& path, std::string& fault);

// The same for the text of a world file read from `path`.
std::optional<WorldFileContents> worldFileFromText(std::string_view text, const std::string& path,
                                                   std::string& fault);
