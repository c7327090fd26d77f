#include "platform/run_loop.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "platform/desktop/host.h"
#include "platform/model/seam_host.h"

using namespace std::chrono_literals;

namespace {

class Counter : public mac::NSObject {
 public:
  Counter() {
    exposeSelector("count:", [this](const mac::Id& argument) {
      ++count;
      lastArgument = argument;
      if (stopTimerAt == count) std::static_pointer_cast<mac::NSTimer>(argument)->invalidate();
    });
  }
  int count = 0;
  int stopTimerAt = -1;
  mac::Id lastArgument;
};

// The Linux part alone, with no display: the desktop's contract is installed as its X11 part
// would, for the timers the model asks of it.
model::SeamHost& installedContract() {
  static model::SeamHost contract;
  model::installHostContract(contract);
  return contract;
}

struct Desktop {
  model::SeamHost& contract = installedContract();
  std::unique_ptr<desktop::Host> host = desktop::Host::start();

  bool runUntil(const std::function<bool()>& condition) {
    auto deadline = desktop::Clock::now() + 5s;
    while (!condition() && desktop::Clock::now() < deadline)
      desktop::runOnce(host->loop(), deadline);
    return condition();
  }
};

}  // namespace

TEST(DesktopRunLoop, DelayedPerformsAndTimersRunOnTheMainLoop) {
  Desktop desktop;
  ASSERT_NE(desktop.host, nullptr);
  auto counter = std::make_shared<Counter>();
  auto argument = std::make_shared<mac::NSObject>();
  mac::performSelectorAfterDelay(counter, "count:", argument, 0.02);
  ASSERT_TRUE(desktop.runUntil([&] { return counter->count == 1; }));
  EXPECT_EQ(counter->lastArgument, argument);

  // A repeating timer fires until its target invalidates it, and passes itself.
  counter->count = 0;
  counter->stopTimerAt = 3;
  auto timer = mac::NSTimer::scheduledTimerWithTimeInterval(0.01, counter, "count:", nullptr, true);
  // Invalidated, it leaves the loop at once: nothing is left to fire or to wake the loop.
  ASSERT_TRUE(
      desktop.runUntil([&] { return counter->count == 3 && desktop.host->loop().timers.empty(); }));
  EXPECT_EQ(counter->lastArgument, timer);
}

// The app's one use of the global queue: a hop off the main thread and back onto it.
TEST(DesktopRunLoop, TheGlobalQueueRunsOffTheMainThreadAndHandsBackToIt) {
  Desktop desktop;
  std::thread::id background;
  std::thread::id back;
  mac::dispatch_async(mac::dispatch_get_global_queue(mac::QOS_CLASS_DEFAULT, 0), [&] {
    background = std::this_thread::get_id();
    mac::dispatch_async(mac::dispatch_get_main_queue(), [&] { back = std::this_thread::get_id(); });
  });
  ASSERT_TRUE(desktop.runUntil([&] { return back != std::thread::id(); }));
  EXPECT_NE(background, std::this_thread::get_id());
  EXPECT_EQ(back, std::this_thread::get_id());

  // dispatch_sync onto the main queue from the background waits for the main loop.
  bool ran = false;
  bool returned = false;
  mac::dispatch_async(mac::dispatch_get_global_queue(mac::QOS_CLASS_DEFAULT, 0), [&] {
    mac::dispatch_sync(mac::dispatch_get_main_queue(), [&] { ran = true; });
    mac::dispatch_async(mac::dispatch_get_main_queue(), [&] { returned = ran; });
  });
  ASSERT_TRUE(desktop.runUntil([&] { return returned; }));
}

// When the host ends, a delayed perform may hold the last reference to an object whose end
// cancels a timer of its own on the same loop (the status item's tooltip does, when the app
// delegate goes with a pending perform at quit).
TEST(DesktopRunLoop, WhatGoesWithTheLoopsLastTimersMayStillCancelItsOwn) {
  struct CancelsItsTimer : mac::NSObject {
    explicit CancelsItsTimer(desktop::EventLoop& loop)
        : loop(loop), timer(desktop::addTimer(loop, 1h, [] {})) {
      exposeSelector("later:", [](const mac::Id&) {});
    }
    ~CancelsItsTimer() { desktop::cancelTimer(loop, timer); }
    desktop::EventLoop& loop;
    desktop::TimerId timer;
  };
  Desktop desktop;
  ASSERT_NE(desktop.host, nullptr);
  auto owner = std::make_shared<CancelsItsTimer>(desktop.host->loop());
  mac::performSelectorAfterDelay(owner, "later:", nullptr, 3600);
  owner.reset();  // the perform is its last owner now
  desktop.host.reset();
}

TEST(DesktopRunLoop, TheDateIsTheRealOneInTheMacsDefaultForm) {
  Desktop desktop;
  std::string date = mac::currentDateDescription();
  EXPECT_TRUE(std::regex_match(date, std::regex(R"(20\d\d-\d\d-\d\d \d\d:\d\d:\d\d \+0000)")))
      << date;
}
