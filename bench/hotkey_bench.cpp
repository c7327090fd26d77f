#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "hotkeys/hot_key.h"
#include "hotkeys/hot_keys_controller.h"
#include "platform/carbon_keys.h"
#include "platform/sim/event_manager.h"
#include "platform/sim/main_thread.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"

using namespace mac;

namespace {

// An app process that does nothing but serve the main thread, so that the registry has a
// process to live in.
int idleApp(int, char**) {
  auto& world = sim::World::current();
  world.mainThread().serveUntil([&world] { return world.process().terminationRequested(); });
  return 0;
}

// The distinct combinations: every key code under every set of the four modifiers.
KeyCombo comboNumber(std::int64_t index) {
  const auto code = static_cast<std::uint32_t>(index % 127);
  const auto modifierSet = static_cast<std::uint32_t>(index / 127);
  const std::uint32_t modifiers =
      (modifierSet & 1 ? cmdKey : 0) | (modifierSet & 2 ? shiftKey : 0) |
      (modifierSet & 4 ? optionKey : 0) | (modifierSet & 8 ? controlKey : 0);
  return KeyCombo(code, modifiers);
}

// One pressed event for the hotkey in the middle of `state.range(0)` registered ones.
void BM_HandleHotKeyEvent(benchmark::State& state) {
  sim::WorldOptions options;
  options.appEntry = idleApp;
  sim::World world(std::move(options));
  world.launchApp();

  std::int64_t presses = 0;
  world.act([&] {
    std::vector<std::shared_ptr<HotKey>> hotKeys;
    for (std::int64_t index = 0; index < state.range(0); ++index) {
      hotKeys.push_back(HotKey::make(comboNumber(index), [&presses] { ++presses; }));
    }
    const auto& middle = *hotKeys[hotKeys.size() / 2];
    OpaqueEventRef event{kEventClassKeyboard, kEventHotKeyPressed,
                         EventHotKeyID{HotKeysController::signature,
                                       HotKeysController::boxForHotKey(middle)->carbonHotKeyID}};
    for (auto _ : state) {
      benchmark::DoNotOptimize(HotKeysController::handleHotKeyEvent(&event));
    }
  });
  if (presses != static_cast<std::int64_t>(state.iterations()))
    state.SkipWithError("missed presses");
}
// The loop runs on the app's main thread, so the time that counts is the wall clock's.
BENCHMARK(BM_HandleHotKeyEvent)->Arg(2)->Arg(1000)->UseRealTime();

}  // namespace
