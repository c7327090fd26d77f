#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/app_description.h"
#include "platform/sim/simulated_application.h"

namespace sim {

// The applications running on the simulated Mac, in launch order. The app itself is one of
// them while its process runs.
class ApplicationList {
 public:
  // From the world description's "apps": [{"name": "Finder" or null, "policy": 0, "hidden":
  // false}, ...]; "name" and "hidden" may be left out. Throws std::invalid_argument naming the
  // fault for anything else.
  explicit ApplicationList(const nlohmann::json& apps);
  // From apps already read and checked.
  explicit ApplicationList(std::vector<AppDescription> apps);

  std::shared_ptr<SimulatedApplication> launch(std::optional<std::string> name,
                                               mac::NSApplicationActivationPolicy policy);
  // The first running application of that name other than the app itself; nullptr if none.
  std::shared_ptr<SimulatedApplication> find(const std::string& name) const;
  void quit(const std::shared_ptr<SimulatedApplication>& application);
  // The user quits or hides the application found by that name; false when none runs.
  bool quit(const std::string& name);
  bool hide(const std::string& name);

  // The app's own process starts or ends; its entry follows the bundle's Info.plist.
  void appProcessStarted(const std::string& bundlePath);
  void appProcessEnded();
  // The app's own entry while its process runs, else nullptr.
  const std::shared_ptr<SimulatedApplication>& thisApp() const { return thisApp_; }

  const std::vector<std::shared_ptr<SimulatedApplication>>& running() const { return running_; }
  // The console's "apps": [{"name": ... or null, "policy": 0, "hidden": false}, ...].
  nlohmann::json state() const;

 private:
  void addRunning(AppDescription app);

  std::vector<std::shared_ptr<SimulatedApplication>> running_;
  std::shared_ptr<SimulatedApplication> thisApp_;
};

}  // namespace sim
