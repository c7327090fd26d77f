#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/main.h"
#include "common/globals.h"
#include "platform/foundation/defaults_store.h"
#include "platform/foundation/file_manager.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"
#include "platform/value.h"
#include "presentation/view_controller.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The record sits beside the defaults: in a folder on the disk the benchmark runs from (a
// temporary folder may be in memory, where a sync costs nothing).
fs::path benchFolder() {
  return fs::current_path() / ("stagecurtain-record-bench-" + std::to_string(getpid()));
}

// One sync of a small new file, the unit the record's cost is measured in.
double secondsOfOneFsync(const fs::path& folder) {
  constexpr int kRounds = 20;
  double seconds = 0;
  for (int round = 0; round < kRounds; ++round) {
    const fs::path file = folder / ("fsync-probe-" + std::to_string(round));
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    (void)!::write(fd, "record", 6);
    const auto start = Clock::now();
    ::fsync(fd);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    ::close(fd);
    fs::remove(file);
  }
  return seconds / kRounds;
}

// Presentation mode on with the four effects that change the system (wallpaper, Do Not
// Disturb, hidden apps, speaker), each recording its part before its change; off again
// between the rounds, untimed. The counters: the record's writes per effect, and the time they
// take in fsyncs per effect.
void BM_OnSequenceRecordCost(benchmark::State& state) {
  const fs::path folder = benchFolder();
  fs::create_directories(folder);
  const double fsyncSeconds = secondsOfOneFsync(folder);
  sim::WorldOptions options;
  options.bundlePath = STAGECURTAIN_BUNDLE_PATH;
  options.defaultsPath = (folder / "defaults.plist").string();
  options.appEntry = stagecurtainMain;
  {
    sim::World world(options);
    for (const char* key : {"kUserdefaultsToggleDnd", "kUserdefaultsToggleHideActiveApps",
                            "kUserdefaultsToggleSpeakerOff", "kUserdefaultsToggleWallpaper"}) {
      world.defaults().set(key, mac::Value(true));
    }
    world.defaults().set("kUserdefaultsSelectedWallpaper",
                         mac::Value(std::string(STAGECURTAIN_BUNDLE_PATH) +
                                    "/Contents/Resources/desktop-pictures/dusk.png"));
    world.launchApp();
    world.act([] { mainViewController()->view(); });

    constexpr int kEffects = 4;
    double writeSeconds = 0;
    std::int64_t writes = 0;
    Clock::time_point writeStart;
    bool timing = false;
    model::setDictionaryWriteObserver([&](const std::string&, bool written) {
      if (!timing) return;
      if (!written) {
        writeStart = Clock::now();
        return;
      }
      writeSeconds += std::chrono::duration<double>(Clock::now() - writeStart).count();
      ++writes;
    });
    for (auto _ : state) {
      timing = true;
      world.act([] { mainViewController()->togglePresentationMode(); });
      timing = false;
      state.PauseTiming();
      world.act([] { mainViewController()->togglePresentationMode(); });
      world.takeOutput();
      world.takeActivity();
      state.ResumeTiming();
    }
    model::setDictionaryWriteObserver(nullptr);
    const double rounds = static_cast<double>(state.iterations());
    state.counters["writesPerEffect"] = static_cast<double>(writes) / rounds / kEffects;
    state.counters["fsyncsPerEffect"] = writeSeconds / rounds / kEffects / fsyncSeconds;
    state.counters["fsync_us"] = fsyncSeconds * 1e6;
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_OnSequenceRecordCost)->Unit(benchmark::kMillisecond);

}  // namespace
