#include "platform/desktop/event_loop.h"

// GoogleTest before Xlib, whose macros (None, Bool) clash with names of GoogleTest.
#include <gtest/gtest.h>

#include <X11/X.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/desktop/x11/window_properties.h"
#include "tests/platform/desktop/x11/x11_test_support.h"

using namespace std::chrono_literals;

namespace {

struct Loop {
  DesktopSession session{{.windowManager = false, .tray = false}};
  std::unique_ptr<x11::Connection> connection = connectTo(session);
  x11::EventLoop loop{*connection};

  // Runs the loop until CONDITION holds, for at most five seconds.
  bool runUntil(const std::function<bool()>& condition) {
    auto deadline = x11::Clock::now() + 5s;
    while (!condition() && x11::Clock::now() < deadline) x11::runOnce(loop, deadline);
    return condition();
  }
};

}  // namespace

TEST(X11EventLoop, TimersRunInTheOrderTheyAreDueAndACancelledOneNever) {
  Loop world;
  std::string order;
  x11::addTimer(world.loop, 30ms, [&] { order += "c"; });
  x11::addTimer(world.loop, 10ms, [&] { order += "a"; });
  auto cancelled = x11::addTimer(world.loop, 20ms, [&] { order += "x"; });
  x11::addTimer(world.loop, 20ms, [&] { order += "b"; });
  x11::cancelTimer(world.loop, cancelled);
  ASSERT_TRUE(world.runUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, "abc");
  EXPECT_TRUE(world.loop.timers.empty());

  // A timer that adds one with no delay lets the loop turn before that one runs.
  order.clear();
  x11::addTimer(world.loop, 0ms, [&] {
    order += "d";
    x11::addTimer(world.loop, 0ms, [&] { order += "e"; });
  });
  x11::runOnce(world.loop);
  EXPECT_EQ(order, "d");
  x11::runOnce(world.loop);
  EXPECT_EQ(order, "de");
}

// A loop asleep with nothing due wakes for work that another thread posts, and for input.
TEST(X11EventLoop, PostedWorkAndInputWakeALoopWithNothingDue) {
  Loop world;
  std::thread::id ranOn;
  std::thread other([&] { x11::post(world.loop, [&] { ranOn = std::this_thread::get_id(); }); });
  x11::runOnce(world.loop);  // no deadline: returns only because of the post
  other.join();
  if (ranOn == std::thread::id()) x11::runOnce(world.loop);  // the post came before the wait
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::string typed;
  x11::watchDescriptor(world.loop, ends[0], [&] {
    char chunk[16];
    typed.append(chunk, read(ends[0], chunk, sizeof chunk));
  });
  ASSERT_EQ(write(ends[1], "state\n", 6), 6);
  ASSERT_TRUE(world.runUntil([&] { return typed == "state\n"; }));
  x11::unwatchDescriptor(world.loop, ends[0]);
  close(ends[0]);
  close(ends[1]);
}

TEST(X11EventLoop, TheServersEventsReachTheirListeners) {
  Loop world;
  int heard = 0;
  x11::selectRootEvents(*world.connection, PropertyChangeMask);
  x11::addListener(*world.connection, world.connection->root, [&](const x11::Event&) { ++heard; });
  x11::setCardinalProperty(*world.connection, world.connection->root, "PROBE", {1});
  ASSERT_TRUE(world.runUntil([&] { return heard > 0; }));
}

// A modal alert runs the loop from inside a callback until it is answered: it serves whatever
// falls due, the rest of the outer turn included, and nothing runs twice.
TEST(X11EventLoop, ALoopRunFromInsideACallbackServesEverythingUntilItsEnd) {
  Loop world;
  std::string order;
  bool answered = false;
  x11::addTimer(world.loop, 0ms, [&] {
    order += "modal(";
    x11::addTimer(world.loop, 10ms, [&] { order += "tick "; });
    x11::post(world.loop, [&] { order += "posted "; });
    x11::addTimer(world.loop, 20ms, [&] { answered = true; });
    while (!answered) x11::runOnce(world.loop);
    order += ")";
  });
  x11::addTimer(world.loop, 0ms, [&] { order += " after"; });
  ASSERT_TRUE(world.runUntil([&] { return order.find("after") != std::string::npos; }));
  EXPECT_EQ(order, "modal( afterposted tick )");
}

// Work done after each turn that leaves an event in the queue (drawing the windows does) does
// not keep the loop from the descriptors it watches.
TEST(X11EventLoop, AnEventLeftAfterEveryTurnLeavesRoomForInput) {
  Loop world;
  x11::selectRootEvents(*world.connection, PropertyChangeMask);
  x11::addListener(*world.connection, world.connection->root, [](const x11::Event&) {});
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  bool read = false;
  x11::watchDescriptor(world.loop, ends[0], [&] { read = true; });
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  const auto deadline = x11::Clock::now() + 5s;
  while (!read && x11::Clock::now() < deadline) {
    x11::setCardinalProperty(*world.connection, world.connection->root, "PROBE", {1});
    x11::sync(*world.connection);  // its event is read into the queue
    x11::runOnce(world.loop, deadline);
  }
  EXPECT_TRUE(read);
  x11::unwatchDescriptor(world.loop, ends[0]);
  close(ends[0]);
  close(ends[1]);
}
