// The world file: any text. What the check lets through must build a simulated Mac without
// an exception, and describe itself.

#include <unistd.h>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/sim/world_file.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"
#include "platform/sim/world_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string fault;
  auto description = worldDescriptionFromText(
      std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", fault);
  if (!description) return 0;
  sim::WorldOptions options;
  options.world = std::move(*description);
  options.bundlePath = STAGECURTAIN_BUNDLE_PATH;
  options.defaultsPath = "/tmp/stagecurtain-fuzz-world-" + std::to_string(getpid()) + ".plist";
  sim::World world(std::move(options));
  sim::worldState(world);
  return 0;
}
