#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <vector>

#include "platform/run_loop.h"
#include "platform/sim/background_work.h"
#include "platform/sim/process.h"
#include "platform/sim/virtual_clock.h"
#include "platform/sim/world.h"

using namespace mac;

// The main queue's work runs on the main run loop, in every mode; the global queue's work runs
// on background threads of its own.
struct mac::DispatchQueue {
  bool isMain;
};

namespace {
DispatchQueue mainQueue{true};
DispatchQueue globalQueue{false};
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
  void add(const std::shared_ptr<NSTimer>& timer) {
    std::erase_if(timers, [](const auto& known) { return known.expired(); });
    timers.push_back(timer);
  }
};
}  // namespace

dispatch_queue_t mac::dispatch_get_main_queue() {
  return &mainQueue;
}
dispatch_queue_t mac::dispatch_get_global_queue(long, unsigned long) {
  return &globalQueue;
}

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

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeInterval(double interval, const Id& target,
                                                                 const std::string& selector,
                                                                 const Id&, bool repeats) {
  auto timer = std::make_shared<NSTimer>();
  timer->interval_ = interval;
  timer->target_ = target;
  timer->selector_ = selector;
  timer->repeats_ = repeats;
  virtualClock().schedule(
      interval, [timer] { timer->fire(); }, sim::VirtualClock::TaskModes::defaultOnly);
  sim::World::current().process().state<ScheduledTimers>().add(timer);
  return timer;
}

void NSTimer::fire() {
  if (!valid_) return;
  auto target = target_;
  if (repeats_) {
    virtualClock().schedule(
        interval_, [timer = self_ptr(this)] { timer->fire(); },
        sim::VirtualClock::TaskModes::defaultOnly);
  } else {
    invalidate();
  }
  target->performSelector(selector_, shared_from_this());
}

void NSTimer::invalidate() {
  valid_ = false;
  target_.reset();
}

std::string mac::currentDateDescription() {
  // The simulated Mac boots at a fixed moment, 2026-12-18 09:00:00 UTC, so that output
  // is repeatable.
  constexpr std::time_t boot = 1797584400;
  const std::time_t now = boot + static_cast<std::time_t>(sim::World::current().now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::ostringstream text;
  text << std::put_time(&utc, "%Y-%m-%d %H:%M:%S") << " +0000";
  return text.str();
}
