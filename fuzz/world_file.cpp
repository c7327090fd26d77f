// The world file: any text. The quick JSON reader reads what it takes as nlohmann's reader
// does; what the check lets through must build a simulated Mac without an exception, and
// describe itself.

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/sim/quick_json.h"
#include "console/sim/world_file.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"
#include "platform/sim/world_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto quick = quickJson(text)) {
    const auto same = nlohmann::json::parse(text, nullptr, false);
    if (same.is_discarded() || *quick != same) std::abort();
  }
  std::string fault;
  auto description = worldDescriptionFromText(text, "fuzz.json", fault);
  if (!description) return 0;
  sim::WorldOptions options;
  options.world = std::move(*description);
  options.bundlePath = STAGECURTAIN_BUNDLE_PATH;
  options.defaultsPath = "/tmp/stagecurtain-fuzz-world-" + std::to_string(getpid()) + ".plist";
  sim::World world(std::move(options));
  sim::worldState(world);
  return 0;
}
