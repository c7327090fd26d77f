// The memory of `stagecurtain --desktop` over a long run of master-switch clicks on a real
// desktop (Xvfb, a window manager, a tray, the session's services), with Do Not Disturb and
// the speaker's mute among the effects: what the program holds must not grow with the clicks.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/settings_keys.h"
#include "platform/foundation/defaults_store.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/session_services.h"

namespace {

constexpr auto kAnswerTime = std::chrono::seconds(30);
constexpr int kWarmUpClicks = 500;

// The clicks measured after the warm-up: 20,000, or STAGECURTAIN_BENCH_CLICKS for a shorter run.
benchmark::IterationCount measuredClicks() {
  const char* clicks = std::getenv("STAGECURTAIN_BENCH_CLICKS");
  return clicks && *clicks ? std::strtoll(clicks, nullptr, 10) : 20000;
}

long residentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return -1;
}

// How many mappings the process has (a file mapped again and again shows here).
long mappings(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  long count = 0;
  for (std::string line; std::getline(maps, line);) ++count;
  return count;
}

bool isSwitchLine(const std::string& line) {
  return line.starts_with("# switch 99 ");
}

void BM_MasterSwitchClicksOnTheDesktop(benchmark::State& state) {
  DesktopSession desktop;
  SessionServices services;
  const std::filesystem::path defaults = services.folder() / "defaults.plist";
  {
    model::DefaultsStore store(defaults.string());
    store.set(kUserdefaultsToggleDnd, mac::Value(true));
    store.set(kUserdefaultsToggleSpeakerOff, mac::Value(true));
  }
  Conversation program({STAGECURTAIN_PROGRAM, "--desktop", "--defaults", defaults.string()},
                       {{"DISPLAY", desktop.display()}},
                       services.folder() / "logs" / "program.log");
  auto click = [&] {
    if (!program.exchange("click switch presentation\n", isSwitchLine, kAnswerTime)) {
      state.SkipWithError("the program did not answer a click");
      return false;
    }
    return true;
  };
  // The popover opens by itself after the launch; the first clicks fill what is filled once.
  if (!program.exchange(
          "wait 1\nstate\n", [](const std::string& line) { return line.starts_with("{\""); },
          kAnswerTime)) {
    state.SkipWithError("the program did not start");
    return;
  }
  for (int i = 0; i < kWarmUpClicks; ++i) {
    if (!click()) return;
  }
  const long before = residentKilobytes(program.pid());
  const long mappedBefore = mappings(program.pid());
  for (auto _ : state) {
    if (!click()) return;
  }
  const long after = residentKilobytes(program.pid());
  state.counters["mappings_growth"] = static_cast<double>(mappings(program.pid()) - mappedBefore);
  state.counters["rss_after_warm_up_kb"] = static_cast<double>(before);
  state.counters["rss_growth_kb"] = static_cast<double>(after - before);
  state.counters["growth_per_click_bytes"] =
      1024.0 * static_cast<double>(after - before) / static_cast<double>(state.iterations());
  program.finish(kAnswerTime);
}
BENCHMARK(BM_MasterSwitchClicksOnTheDesktop)
    ->Iterations(measuredClicks())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
