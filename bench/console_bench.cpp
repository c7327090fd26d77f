/*
 * Times console commands against a simulated world that runs the real app entry. One benchmark
 * checks that an idle command does not depend on the world's size, the other how a presentation
 * cycle grows with the number of apps. Both do their setup before the timed loop.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/main.h"
#include "console/console.h"
#include "console/sim/sim_driver.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"

namespace {

// A world of that many screens and running applications, with the app launched.
struct LargeWorld {
  LargeWorld(int screens, int apps)
      : defaults(std::filesystem::temp_directory_path() /
                 ("stagecurtain-console-bench-" + std::to_string(getpid()) + ".plist")) {
    nlohmann::json description = {{"apps", nlohmann::json::array()},
                                  {"screens", nlohmann::json::array()}};
    description["apps"].push_back({{"name", "Finder"}, {"policy", 0}});
    // Finder already counts as the first app, so apps = 5 adds App 1 to App 4.
    for (int i = 1; i < apps; ++i) {
      description["apps"].push_back({{"name", "App " + std::to_string(i)}, {"policy", 0}});
    }
    for (int i = 0; i < screens; ++i) {
      description["screens"].push_back({{"size", {1440, 900}}, {"scale", 2}});
    }
    sim::WorldOptions options;
    options.world = description;
    options.bundlePath = STAGECURTAIN_BUNDLE_PATH;
    options.defaultsPath = defaults.string();
    options.appEntry = stagecurtainMain;
    world = std::make_unique<sim::World>(options);
  }
  // The world is destroyed by hand because members otherwise go only after this body, which would
  // remove the defaults file while the world still exists.
  ~LargeWorld() {
    world.reset();
    std::filesystem::remove(defaults);
  }
  std::filesystem::path defaults;
  std::unique_ptr<sim::World> world;
};

// A command that changes nothing costs the same whatever the size of the world.
void BM_ConsoleCommandThatChangesNothing(benchmark::State& state) {
  LargeWorld large(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::ostringstream out;
  SimDriver driver(*large.world);
  Console console(driver, out, {});
  console.start();
  console.execute("click status");
  console.execute("wait 1");
  for (auto _ : state) console.execute("wait 0");
}
// The pairs are screens and apps: 1 with 5, then 16 with 1000. Similar times for both show that
// the size does not matter.
BENCHMARK(BM_ConsoleCommandThatChangesNothing)->Args({1, 5})->Args({16, 1000});

// Hiding every other app and showing them again: the console's words follow the apps.
void BM_ConsolePresentationCycleHidingTheApps(benchmark::State& state) {
  LargeWorld large(4, static_cast<int>(state.range(0)));
  std::ostringstream out;
  SimDriver driver(*large.world);
  Console console(driver, out, {});
  console.start();
  console.execute("click status");
  console.execute("wait 1");
  console.execute("click switch hide-apps");
  // Two clicks switch the mode on and off again, so each round starts from the same state and its
  // time covers both directions.
  for (auto _ : state) {
    console.execute("click switch presentation");
    console.execute("click switch presentation");
    // Drops the round's text so that the output does not pile up over the iterations.
    out.str("");
  }
  state.SetComplexityN(state.range(0));
}
// With the library's default multiplier of 8, the range runs 200, 512 and 3200 apps, and the
// complexity is fitted over those.
BENCHMARK(BM_ConsolePresentationCycleHidingTheApps)->Range(200, 3200)->Complexity();

}  // namespace
