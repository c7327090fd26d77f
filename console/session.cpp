#include "console/session.h"

#include <chrono>
#include <cmath>
#include <cstdint>

#include "console/console.h"
#include "console/line_input.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long to wait for a line in real time: until the next simulated task is due, or for as long
// as it takes when none is.
std::optional<std::chrono::milliseconds> untilDue(const Console& console) {
  const std::optional<double> seconds = console.secondsUntilSomethingIsDue();
  if (!seconds) return std::nullopt;
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(*seconds * 1000)));
}

}  // namespace

int runSession(Console& console, LineInput& input, bool realtime) {
  Clock::time_point caughtUp = Clock::now();
  auto catchUpWithRealTime = [&] {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - caughtUp).count();
    caughtUp = now;
    const Console::Happenings passed = console.letTimePass(seconds);
    if (!passed.empty()) input.showWhileWaiting([&] { console.tell(passed); });
  };
  std::string line;
  for (;;) {
    const LineInput::Next next = input.next(line, realtime ? untilDue(console) : std::nullopt);
    if (realtime) catchUpWithRealTime();
    if (next == LineInput::Next::ended) break;
    if (next == LineInput::Next::timedOut) continue;
    if (!console.execute(line)) break;
    // The time a command takes is not time the person waited.
    caughtUp = Clock::now();
  }
  return console.exitStatus();
}
