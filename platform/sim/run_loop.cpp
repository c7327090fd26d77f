#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "platform/foundation/date_description.h"
#include "platform/model/dispatch_queue.h"
#include "platform/model/seam_host.h"
#include "platform/run_loop.h"
#include "platform/sim/background_work.h"
#include "platform/sim/process.h"
#include "platform/sim/virtual_clock.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {
sim::VirtualClock& virtualClock() {
  return sim::World::current().clock();
}

// The timers the app's process scheduled. A timer keeps its target alive, and the target often
// keeps its timer: when the process ends, invalidating them lets both go.
struct ScheduledTimers {
  std::vector<std::weak_ptr<NSTimer>> timers;
  ~ScheduledTimers() {
    for (auto& timer : timers) {
      if (auto live = timer.lock()) live->invalidate();
    }
  }
  // A repeating timer comes again each time it is scheduled again; it is kept once.
  void add(const std::shared_ptr<NSTimer>& timer) {
    std::erase_if(timers, [](const auto& known) { return known.expired(); });
    const bool known = std::any_of(timers.begin(), timers.end(),
                                   [&timer](const auto& other) { return other.lock() == timer; });
    if (!known) timers.push_back(timer);
  }
};
}  // namespace

// The main queue's work runs on the main run loop, in every mode; the global queue's work runs
// on background threads of its own.
void mac::dispatch_async(dispatch_queue_t queue, dispatch_block_t block) {
  if (queue->isMain) {
    virtualClock().schedule(0, std::move(block));
    return;
  }
  virtualClock().schedule(
      0, [block = std::move(block)] { sim::runInBackground(sim::World::current(), block, false); });
}

void mac::dispatch_sync(dispatch_queue_t queue, dispatch_block_t block) {
  if (queue->isMain || sim::onBackgroundThread()) {
    block();
    return;
  }
  sim::runInBackground(sim::World::current(), std::move(block), true);
}

void NSThread::sleepForTimeInterval(double seconds) {
  if (sim::onBackgroundThread()) {
    sim::sleepInBackground(seconds);
  } else {
    virtualClock().block(seconds);
  }
}

void mac::performSelectorAfterDelay(const Id& target, const std::string& selector,
                                    const Id& argument, double delay) {
  virtualClock().schedule(
      delay, [target, selector, argument] { target->performSelector(selector, argument); },
      sim::VirtualClock::TaskModes::defaultOnly);
}

void model::SeamHost::scheduleTimer(const std::shared_ptr<NSTimer>& timer, double interval,
                                    std::function<void()> fire) {
  virtualClock().schedule(interval, std::move(fire), sim::VirtualClock::TaskModes::defaultOnly);
  sim::World::current().process().state<ScheduledTimers>().add(timer);
}

// The timer's task stays on the clock and finds the timer invalid when it comes.
void model::SeamHost::cancelTimer(NSTimer&) {}

std::string mac::currentDateDescription() {
  // The simulated Mac boots at a fixed moment, 2026-12-18 09:00:00 UTC, so that output
  // is repeatable.
  constexpr std::time_t boot = 1797584400;
  return model::dateDescription(boot + static_cast<std::time_t>(sim::World::current().now()));
}
