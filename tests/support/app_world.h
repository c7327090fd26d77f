#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sim/world.h"

// A fresh simulated Mac with its own defaults file, ready to launch the app.
class AppWorld {
 public:
  explicit AppWorld(nlohmann::json world = nlohmann::json::object());
  ~AppWorld();

  sim::World& world() { return *world_; }
  sim::World* operator->() { return world_.get(); }
  const std::string& defaultsPath() const { return defaultsPath_; }

  // Ends the world and boots a new one on the same defaults file and description.
  void reboot();
  // Quits the app's process and starts it again; the world goes on.
  void relaunch();

 private:
  void boot();

  nlohmann::json description_;
  std::filesystem::path folder_;
  std::string defaultsPath_;
  std::unique_ptr<sim::World> world_;
};
