#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/main.h"
#include "common/globals.h"
#include "common/settings_keys.h"
#include "controls/c_toggle_button.h"
#include "platform/foundation/defaults_store.h"
#include "platform/sim/mouse.h"
#include "platform/sim/screen_drawing.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

// The default MacBook (1440 × 900 points at scale 2) in presentation mode: the desktop picture,
// its icons behind the cover with its captured picture, the menu bar and the open popover.
void screenshotOfAMacBookInPresentationMode(benchmark::State& state, bool encoding) {
  std::string fault;
  const sim::ScreenDrawing* drawing = sim::screenDrawing(STAGECURTAIN_BUNDLE_PATH, fault);
  if (!drawing) {
    state.SkipWithError(fault.c_str());
    return;
  }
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

  if (encoding) {
    const auto png = std::filesystem::temp_directory_path() /
                     ("stagecurtain-bench-" + std::to_string(getpid()) + ".png");
    world.act([&] {
      auto pixels = drawing->screenPixels(world, 0, false);
      for (auto _ : state) {
        if (!drawing->writePng(pixels.get(), png.string())) state.SkipWithError("not written");
      }
      state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(png));
    });
    std::filesystem::remove(png);
  } else {
    world.act([&] {
      for (auto _ : state) benchmark::DoNotOptimize(drawing->screenPixels(world, 0, false));
    });
  }
  state.SetLabel("2880 x 1800 pixels");
  std::filesystem::remove(defaults);
}

void BM_ScreenshotOfAMacBookInPresentationMode(benchmark::State& state) {
  screenshotOfAMacBookInPresentationMode(state, false);
}
// The screenshot command's PNG file of those pixels.
void BM_ScreenshotPngFile(benchmark::State& state) {
  screenshotOfAMacBookInPresentationMode(state, true);
}
// The loop runs on the app's main thread, so the time that counts is the wall clock's.
BENCHMARK(BM_ScreenshotOfAMacBookInPresentationMode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenshotPngFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
