#include "platform/desktop/event_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

struct Loop {
  desktop::EventLoop loop;

  // Runs the loop until CONDITION holds, for at most five seconds.
  bool runUntil(const std::function<bool()>& condition) {
    auto deadline = desktop::Clock::now() + 5s;
    while (!condition() && desktop::Clock::now() < deadline) desktop::runOnce(loop, deadline);
    return condition();
  }
};

}  // namespace

TEST(DesktopEventLoop, TimersRunInTheOrderTheyAreDueAndACancelledOneNever) {
  Loop world;
  std::string order;
  desktop::addTimer(world.loop, 30ms, [&] { order += "c"; });
  desktop::addTimer(world.loop, 10ms, [&] { order += "a"; });
  auto cancelled = desktop::addTimer(world.loop, 20ms, [&] { order += "x"; });
  desktop::addTimer(world.loop, 20ms, [&] { order += "b"; });
  desktop::cancelTimer(world.loop, cancelled);
  ASSERT_TRUE(world.runUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, "abc");
  EXPECT_TRUE(world.loop.timers.empty());

  // A timer that adds one with no delay lets the loop turn before that one runs.
  order.clear();
  desktop::addTimer(world.loop, 0ms, [&] {
    order += "d";
    desktop::addTimer(world.loop, 0ms, [&] { order += "e"; });
  });
  desktop::runOnce(world.loop);
  EXPECT_EQ(order, "d");
  desktop::runOnce(world.loop);
  EXPECT_EQ(order, "de");
}

// A loop asleep with nothing due wakes for work that another thread posts, and for input.
TEST(DesktopEventLoop, PostedWorkAndInputWakeALoopWithNothingDue) {
  Loop world;
  std::thread::id ranOn;
  std::thread other(
      [&] { desktop::post(world.loop, [&] { ranOn = std::this_thread::get_id(); }); });
  desktop::runOnce(world.loop);  // no deadline: returns only because of the post
  other.join();
  if (ranOn == std::thread::id()) desktop::runOnce(world.loop);  // the post came before the wait
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::string typed;
  desktop::watchDescriptor(world.loop, ends[0], [&] {
    char chunk[16];
    typed.append(chunk, read(ends[0], chunk, sizeof chunk));
  });
  ASSERT_EQ(write(ends[1], "state\n", 6), 6);
  ASSERT_TRUE(world.runUntil([&] { return typed == "state\n"; }));
  desktop::unwatchDescriptor(world.loop, ends[0]);
  close(ends[0]);
  close(ends[1]);
}

// A modal alert runs the loop from inside a callback until it is answered: it serves whatever
// falls due, the rest of the outer turn included, and nothing runs twice.
TEST(DesktopEventLoop, ALoopRunFromInsideACallbackServesEverythingUntilItsEnd) {
  Loop world;
  std::string order;
  bool answered = false;
  desktop::addTimer(world.loop, 0ms, [&] {
    order += "modal(";
    desktop::addTimer(world.loop, 10ms, [&] { order += "tick "; });
    desktop::post(world.loop, [&] { order += "posted "; });
    desktop::addTimer(world.loop, 20ms, [&] { answered = true; });
    while (!answered) desktop::runOnce(world.loop);
    order += ")";
  });
  desktop::addTimer(world.loop, 0ms, [&] { order += " after"; });
  ASSERT_TRUE(world.runUntil([&] { return order.find("after") != std::string::npos; }));
  EXPECT_EQ(order, "modal( afterposted tick )");
}
