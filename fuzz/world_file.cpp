// The world file: any text. The quick JSON reader reads what it takes as nlohmann's reader
// does; the apps it reads apart are the same apps, and only apps the check lets through, so
// that the rest checks as the whole does; what the check lets through must build a simulated
// Mac without an exception, and describe itself.

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/sim/quick_json.h"
#include "console/sim/world_file.h"
#include "platform/sim/application_list.h"
#include "platform/sim/world.h"
#include "platform/sim/world_description.h"
#include "platform/sim/world_options.h"
#include "platform/sim/world_state.h"

namespace {

std::string faultText(const std::optional<sim::DescriptionFault>& fault) {
  return fault ? fault->key + ": " + fault->fault : "";
}

// The apps read apart against the same list read by nlohmann's reader.
void compareAppsApart(std::string_view text) {
  auto quick = quickWorld(text);
  if (!quick || !quick->apps) return;
  nlohmann::json whole = nlohmann::json::parse(text);
  if (faultText(sim::checkWorldDescription(whole)) !=
      faultText(sim::checkWorldDescription(quick->rest))) {
    std::abort();
  }
  const nlohmann::json apps = whole["apps"];
  whole.erase("apps");
  if (whole != quick->rest ||
      sim::ApplicationList(apps).state() != sim::ApplicationList(*quick->apps).state()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto quick = quickJson(text)) {
    const auto same = nlohmann::json::parse(text, nullptr, false);
    if (same.is_discarded() || *quick != same) std::abort();
  }
  compareAppsApart(text);
  std::string fault;
  auto read = worldFileFromText(text, "fuzz.json", fault);
  if (!read) return 0;
  sim::WorldOptions options;
  options.world = std::move(read->description);
  options.apps = std::move(read->apps);
  options.bundlePath = STAGECURTAIN_BUNDLE_PATH;
  options.defaultsPath = "/tmp/stagecurtain-fuzz-world-" + std::to_string(getpid()) + ".plist";
  sim::World world(std::move(options));
  sim::worldState(world);
  return 0;
}
