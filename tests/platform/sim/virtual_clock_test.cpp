#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/virtual_clock.h"

namespace {

TEST(VirtualClock, RunsTasksInDueOrderAndSumsWaitsExactly) {
  sim::VirtualClock loop;
  std::vector<std::string> ran;
  loop.schedule(0.5, [&] { ran.push_back("half"); });
  loop.schedule(0.3, [&] { ran.push_back("a"); });
  loop.schedule(0.3, [&] { ran.push_back("b"); });
  auto cancelled = loop.schedule(0.4, [&] { ran.push_back("cancelled"); });
  loop.cancel(cancelled);
  loop.advance(0.1);
  loop.advance(0.2);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  loop.advance(0.2);  // 0.1 + 0.2 + 0.2 lands exactly on 0.5
  EXPECT_EQ(ran.back(), "half");
  EXPECT_DOUBLE_EQ(loop.now(), 0.5);
}

TEST(VirtualClock, ABlockedThreadMovesTheClockAndRunsWhatFellDueAfterwards) {
  sim::VirtualClock loop;
  std::vector<double> ranAt;
  loop.schedule(0, [&] {
    loop.schedule(0.5, [&] { ranAt.push_back(loop.now()); });
    loop.block(1.0);  // sleeping through the half-second task
    ranAt.push_back(loop.now());
  });
  loop.runDueTasks();
  EXPECT_EQ(ranAt, (std::vector<double>{1.0, 1.0}));
}

// Timers wait while a menu is tracked or a modal session runs; the main queue and the system's
// own work do not, and the system's work outlives the app's process.
TEST(VirtualClock, DefaultModeTasksWaitForTheDefaultModeAndSystemTasksOutliveTheApp) {
  sim::VirtualClock loop;
  std::vector<std::string> ran;
  loop.schedule(
      0.5, [&] { ran.push_back("timer"); }, sim::VirtualClock::TaskModes::defaultOnly);
  loop.schedule(0.5, [&] { ran.push_back("main queue"); });
  loop.scheduleForSystem(0.5, [&] { ran.push_back("system"); });
  for (auto mode : {sim::VirtualClock::Mode::eventTracking, sim::VirtualClock::Mode::modalPanel}) {
    sim::VirtualClock::ModeScope scope(loop, mode);
    loop.advance(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"main queue", "system"}));
  }
  loop.runDueTasks();
  EXPECT_EQ(ran.back(), "timer");

  loop.schedule(0.5, [&] { ran.push_back("app's"); });
  loop.scheduleForSystem(0.5, [&] { ran.push_back("system's"); });
  loop.cancelAll();
  loop.advance(1.0);
  EXPECT_EQ(ran.back(), "system's");
}

}  // namespace

#include "common/globals.h"
#include "platform/notification_center.h"
#include "platform/run_loop.h"
#include "platform/window.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

TEST(VirtualClock, QuittingWithATimerPendingReleasesItsTarget) {
  AppWorld world;
  world->launchApp();
  std::weak_ptr<ViewController> controller;
  world->act([&] {
    controller = mainViewController();
    // The screen-change refresh keeps a timer to the controller, which keeps the timer.
    mainViewController()->screenChangedWithNotification(nullptr);
  });
  world.relaunch();
  EXPECT_TRUE(controller.expired());
}

}  // namespace

namespace {

// The global queue's work runs off the main thread: sleeping there leaves the main thread
// free, and a window made there is reported under the call's name.
TEST(GlobalQueue, RunsOffTheMainThreadWhereWindowCallsAreFaults) {
  AppWorld world;
  world->launchApp();
  world->takeOutput();
  const double start = world->now();
  world->act([] {
    dispatch_async(dispatch_get_global_queue(QOS_CLASS_DEFAULT, 0), [] {
      NSThread::sleepForTimeInterval(1.0);
      auto window = std::make_shared<NSWindow>();
    });
  });
  EXPECT_DOUBLE_EQ(world->now(), start);
  EXPECT_TRUE(world->mainThreadFaults().empty());
  world->wait(1.0);
  const std::string fault =
      "Main Thread Checker: UI API called on a background thread: "
      "-[NSWindow init]";
  EXPECT_EQ(world->takeOutput(), std::vector<std::string>{fault});
  EXPECT_EQ(world->takeMainThreadFaults(), std::vector<std::string>{fault});
}

// Work still asleep on the global queue when the app quits goes with the process.
TEST(GlobalQueue, WorkAsleepWhenTheAppQuitsEndsWithIt) {
  AppWorld world;
  world->launchApp();
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watched = held;
  world->act([held = std::move(held)] {
    dispatch_async(dispatch_get_global_queue(QOS_CLASS_DEFAULT, 0), [held] {
      NSThread::sleepForTimeInterval(5.0);
      ++*held;
    });
  });
  world.relaunch();
  EXPECT_TRUE(watched.expired());
  world->wait(10.0);
}

}  // namespace
