#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/app_description.h"

namespace sim {

class World;

// The app's process entry (its main function).
using AppEntry = std::function<int(int argc, char** argv)>;

struct WorldOptions {
  // The description of the simulated Mac (see defaultWorld()); missing keys take the defaults.
  nlohmann::json world = nlohmann::json::object();
  // The running applications when read apart from `world` (a world file's list of thousands
  // is read straight into this form); given, they stand for its "apps".
  std::optional<std::vector<AppDescription>> apps;
  // Where the app's bundle is.
  std::string bundlePath;
  // The property-list file of the app's user defaults.
  std::string defaultsPath;
  AppEntry appEntry;
  // Where the app's standard-output lines go besides being recorded; nullptr: nowhere.
  std::ostream* echo = nullptr;
};

// The description the world was made from, merged with the defaults; without "apps" when the
// applications were given apart from it.
const nlohmann::json& description(const World& world);

// The default world: a MacBook on macOS 14 (see the console's documentation).
nlohmann::json defaultWorld();

}  // namespace sim
