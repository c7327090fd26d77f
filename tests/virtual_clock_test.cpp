/*
 * Checks the order and times at which a simulated clock runs its tasks, and that relaunching the
 * app frees a controller whose timer is still pending. The clock moves only when told to, so exact
 * times can be compared.
 */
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
  // Due together with "a", so the expected order is the order of scheduling.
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
    // The clock goes from 0 to 1.0 here, but the inner task waits until this one returns, so both
    // record 1.0.
    loop.block(1.0);  // sleeping through the half-second task
    ranAt.push_back(loop.now());
  });
  loop.runDueTasks();
  EXPECT_EQ(ranAt, (std::vector<double>{1.0, 1.0}));
}

}  // namespace

#include "app/globals.h"
#include "platform/notification_center.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

TEST(VirtualClock, QuittingWithATimerPendingReleasesItsTarget) {
  AppWorld world;
  world->launchApp();
  // Weak, so the test itself does not keep the controller alive.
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
