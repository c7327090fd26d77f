#include "platform/sim/world.h"

namespace sim {

nlohmann::json defaultWorld() {
  return nlohmann::json::parse(R"({
    "os": "14.2",
    "screens": [{"frame": [0, 0, 1440, 900], "scale": 2, "desktopPicture": "desktop-pictures/dawn.png"}],
    "defaultDesktopPicture": "desktop-pictures/slate.png"
  })");
}

}  // namespace sim
