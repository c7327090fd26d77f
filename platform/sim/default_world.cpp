/*
 * Gives the built-in description of the simulated Mac as JSON. The text is parsed at run time on
 * each call, so a syntax error in it would throw there, and the caller gets a value of its own to
 * change.
 */
#include "platform/sim/world_options.h"

namespace sim {

nlohmann::json defaultWorld() {
  return nlohmann::json::parse(R"({
    "os": "14.2",
    "apps": [
      {"name": "Finder", "policy": 0},
      {"name": "Spotlight", "policy": 1},
      {"name": "Safari", "policy": 0},
      {"name": "Mail", "policy": 0},
      {"name": "Keynote", "policy": 0}
    ],
    "audio": {
      "defaultOutput": 73,
      "devices": [{"id": 73, "name": "MacBook Pro Speakers", "kind": "settable", "muted": false}],
      "inputVolume": 75
    },
    "assistiveAccess": true,
    "reservedHotKeys": [],
    "loginItems": [],
    "screens": [{"frame": [0, 0, 1440, 900], "scale": 2, "desktopPicture": "desktop-pictures/dawn.png"}],
    "defaultDesktopPicture": "desktop-pictures/slate.png"
  })");
}

}  // namespace sim
