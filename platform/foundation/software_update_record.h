#pragma once

#include <nlohmann/json.hpp>

namespace model {

// What the software-update framework was set to and did, over all of the app's runs.
struct SoftwareUpdateRecord {
  bool automaticChecks = false;
  bool automaticDownloads = false;
  int backgroundChecks = 0;
  int userChecks = 0;

  // The console's "updater".
  nlohmann::json state() const {
    return {{"automaticChecks", automaticChecks},
            {"automaticDownloads", automaticDownloads},
            {"backgroundChecks", backgroundChecks},
            {"userChecks", userChecks}};
  }
};

}  // namespace model
