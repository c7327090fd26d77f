#include "console/sim/world_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/sim/quick_json.h"
#include "platform/sim/world_description.h"

std::optional<WorldFileContents> readWorldFile(const std::string& path, std::string& fault) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    fault = "cannot read the world file " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    fault = "cannot read the world file " + path + ": it is a folder";
    return std::nullopt;
  }
  std::stringstream contents;
  contents << file.rdbuf();
  return worldFileFromText(contents.str(), path, fault);
}

std::optional<WorldFileContents> worldFileFromText(std::string_view text, const std::string& path,
                                                   std::string& fault) {
  try {
    // The quick reader first; what it refuses, nlohmann's tells why (or reads after all). The
    // apps it reads apart are already checked: the rest is checked as the whole would be.
    std::optional<QuickWorld> quick = quickWorld(text);
    WorldFileContents world =
        quick ? WorldFileContents{std::move(quick->rest), std::move(quick->apps)}
              : WorldFileContents{nlohmann::json::parse(text), std::nullopt};
    if (!world.description.is_object()) {
      fault = "the world file " + path + " holds no JSON object";
    } else if (auto wrong = sim::checkWorldDescription(world.description)) {
      fault = "the world file " + path + ": " + wrong->key + ": " + wrong->fault;
    } else {
      return world;
    }
  } catch (const nlohmann::json::exception& error) {  // malformed, or a number that overflows
    fault = "the world file " + path + " is not valid JSON: " + error.what();
  }
  return std::nullopt;
}
