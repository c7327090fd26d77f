#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hotkeys/key.h"
#include "hotkeys/key_combo.h"

using namespace mac;

namespace {

std::vector<std::string_view> everyAcceptedName() {
  std::vector<std::string_view> names;
  for (std::size_t index = 0; index < keyCount; ++index) {
    for (std::string_view name : acceptedNames(static_cast<Key>(index))) names.push_back(name);
  }
  return names;
}

const std::vector<std::string_view> unknownNames = {
    "a ", "!", "keypad", "rightcmd", "Ctrl", "\u21A9", "+", "\U0001D5D1", "F21", "escape key",
};

void runOverNames(benchmark::State& state, const std::vector<std::string_view>& names) {
  keyFromName("a");  // builds the name table outside the timing
  std::size_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(keyFromName(names[index]));
    index = (index + 1) % names.size();
  }
}

void BM_KeyFromName_AcceptedNames(benchmark::State& state) {
  runOverNames(state, everyAcceptedName());
}
BENCHMARK(BM_KeyFromName_AcceptedNames);

void BM_KeyFromName_UnknownNames(benchmark::State& state) {
  runOverNames(state, unknownNames);
}
BENCHMARK(BM_KeyFromName_UnknownNames);

void BM_KeyCombo_FromKeyName(benchmark::State& state) {
  const std::vector<std::string_view> names = everyAcceptedName();
  keyFromName("a");
  std::size_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        KeyCombo(names[index], NSEventModifierFlagCommand | NSEventModifierFlagShift));
    index = (index + 1) % names.size();
  }
}
BENCHMARK(BM_KeyCombo_FromKeyName);

}  // namespace
