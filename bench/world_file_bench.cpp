#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "console/sim/world_file.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"

namespace {

// The text of a world file with that many running applications, a third of them hidden.
std::string worldWithApps(int apps) {
  nlohmann::json description = {{"apps", nlohmann::json::array()}};
  description["apps"].push_back({{"name", "Finder"}, {"policy", 0}});
  for (int i = 1; i < apps; ++i) {
    description["apps"].push_back(
        {{"name", "App " + std::to_string(i)}, {"policy", i % 3}, {"hidden", i % 3 == 0}});
  }
  return description.dump();
}

// What the console does with --world before the app launches: the file's text read as JSON
// and checked. "per app" is the time per application: it stays the same from 400 to 4,000.
void BM_ReadingAWorldFile(benchmark::State& state) {
  const int apps = static_cast<int>(state.range(0));
  const std::string text = worldWithApps(apps);
  std::string fault;
  for (auto _ : state) {
    auto world = worldFileFromText(text, "bench.json", fault);
    if (!world) state.SkipWithError(fault.c_str());
    benchmark::DoNotOptimize(world);
  }
  state.counters["per app"] = benchmark::Counter(
      apps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadingAWorldFile)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

// The checked description made into the simulated Mac (its application list among the rest),
// without launching the app.
void BM_BuildingAWorldFromItsFile(benchmark::State& state) {
  const int apps = static_cast<int>(state.range(0));
  std::string fault;
  const auto world = worldFileFromText(worldWithApps(apps), "bench.json", fault);
  for (auto _ : state) {
    sim::WorldOptions options;
    options.world = world->description;
    options.apps = world->apps;
    options.bundlePath = STAGECURTAIN_BUNDLE_PATH;
    options.defaultsPath = "/nonexistent/stagecurtain-bench.plist";
    benchmark::DoNotOptimize(sim::World(std::move(options)));
  }
  state.counters["per app"] = benchmark::Counter(
      apps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildingAWorldFromItsFile)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
