#include "platform/sim/world.h"

namespace sim {

nlohmann::json defaultWorld() {
  return nlohmann::json::parse(R"({
    "os": "14.2",
    "loginItems": []
  })");
}

}  // namespace sim
