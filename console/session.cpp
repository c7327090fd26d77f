#include "console/session.h"

#include <chrono>

#include "console/console.h"
#include "console/line_input.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often simulated time catches up with real time while nothing is typed.
constexpr std::chrono::milliseconds kRealtimeTick{75};

}  // namespace

int runSession(Console& console, LineInput& input, bool realtime) {
  Clock::time_point caughtUp = Clock::now();
  auto catchUpWithRealTime = [&] {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - caughtUp).count();
    caughtUp = now;
    const Console::TimePassed passed = console.letTimePass(seconds);
    if (passed.anythingToShow()) input.showWhileWaiting([&] { console.tell(passed); });
  };
  std::string line;
  for (;;) {
    const LineInput::Next next =
        input.next(line, realtime ? std::optional(kRealtimeTick) : std::nullopt);
    if (realtime) catchUpWithRealTime();
    if (next == LineInput::Next::ended) break;
    if (next == LineInput::Next::timedOut) continue;
    if (!console.execute(line)) break;
    // The time a command takes is not time the person waited.
    caughtUp = Clock::now();
  }
  return console.exitStatus();
}
