#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/io_pm_lib.h"

namespace sim {

// The Mac's power management as far as the display goes: the display sleeps once the user has
// been idle for the display-sleep time, unless an assertion that prevents idle display sleep is
// held; any input wakes it and starts the idle time again, and so does letting go of the last
// such assertion (the system counts idle time afresh from then).
//
// Its `state` (the console's "power"):
//   {"displaySleepAfter": 600, "displayAsleep": false,
//    "assertions": [{"id": 1, "type": "PreventUserIdleDisplaySleep", "name": "..."}]}
class PowerManagement {
 public:
  // The display-sleep time of a Mac's default energy settings: ten minutes.
  static constexpr double kDefaultDisplaySleepAfter = 600;

  explicit PowerManagement(double displaySleepAfter = kDefaultDisplaySleepAfter)
      : displaySleepAfter_(displaySleepAfter) {}

  mac::IOReturn createAssertion(const std::string& type, mac::IOPMAssertionLevel level,
                                const std::string& name, mac::IOPMAssertionID& id, double now);
  mac::IOReturn releaseAssertion(mac::IOPMAssertionID id, double now);
  // The app's process ended: the system lets go of every assertion it held.
  void releaseAll(double now);

  // A mouse or key event of the user at NOW.
  void noteUserActivity(double now);
  bool displayAsleep(double now) const;
  bool preventsIdleDisplaySleep() const;

  nlohmann::json state(double now) const;

 private:
  struct Assertion {
    std::string type;
    std::string name;
  };

  double displaySleepAfter_;
  double idleSince_ = 0;
  // The display went to sleep before an assertion came: only input wakes it.
  bool sleepsUntilInput_ = false;
  mac::IOPMAssertionID nextID_ = 1;
  std::map<mac::IOPMAssertionID, Assertion> assertions_;
};

}  // namespace sim
