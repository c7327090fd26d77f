#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/globals.h"
#include "app/main.h"
#include "app/settings_keys.h"
#include "controls/c_toggle_button.h"
#include "platform/sim/defaults_store.h"
#include "platform/sim/mouse.h"
#include "platform/sim/screen_picture.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

// The default MacBook (1440 × 900 points at scale 2) in presentation mode: the desktop picture,
// its icons behind the cover with its captured picture, the menu bar and the open popover.
void BM_ScreenshotOfAMacBookInPresentationMode(benchmark::State& state) {
  const auto defaults = std::filesystem::temp_directory_path() /
                        ("stagecurtain-bench-" + std::to_string(getpid()) + ".plist");
  sim::WorldOptions options;
  options.bundlePath = STAGECURTAIN_BUNDLE_PATH;
  options.defaultsPath = defaults.string();
  options.appEntry = stagecurtainMain;
  sim::World world(std::move(options));
  world.defaults().set(kUserdefaultsToggleDesktopIcons, Value(true));
  world.launchApp();
  world.wait(1);
  std::shared_ptr<CToggleButton> master;
  world.act([&] { master = mainViewController()->toggleButtonPresentationMode.lock(); });
  sim::clickView(world, master);
  world.wait(1);

  world.act([&] {
    for (auto _ : state) benchmark::DoNotOptimize(sim::screenPixels(world, 0));
  });
  state.SetLabel("2880 x 1800 pixels");
  std::filesystem::remove(defaults);
}
// The loop runs on the app's main thread, so the time that counts is the wall clock's.
BENCHMARK(BM_ScreenshotOfAMacBookInPresentationMode)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
