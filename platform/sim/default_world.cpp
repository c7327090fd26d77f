#include "platform/sim/world.h"

namespace sim {

nlohmann::json defaultWorld() {
  return nlohmann::json::parse(R"({
    "os": "14.2",
    "audio": {
      "defaultOutput": 73,
      "devices": [{"id": 73, "name": "MacBook Pro Speakers", "kind": "settable", "muted": false}],
      "inputVolume": 75
    }
  })");
}

}  // namespace sim
