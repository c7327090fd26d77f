#include "platform/desktop/x11/host.h"

// GoogleTest before Xlib, whose macros (None, Bool) clash with names of GoogleTest.
#include <gtest/gtest.h>

#include <X11/X.h>
#include <unistd.h>

#include <functional>

#include "platform/desktop/x11/window_properties.h"
#include "tests/support/desktop_session.h"

using namespace std::chrono_literals;

namespace {

// The desktop host on a server of its own, its loop fed by the connection.
struct Loop {
  DesktopSession session{{.windowManager = false, .tray = false}};
  std::unique_ptr<x11::Host> host = x11::Host::open(session.display().c_str());
  x11::Connection* connection = &host->connection();
  desktop::EventLoop& loop = host->desktop().loop();

  // Runs the loop until CONDITION holds, for at most five seconds.
  bool runUntil(const std::function<bool()>& condition) {
    auto deadline = desktop::Clock::now() + 5s;
    while (!condition() && desktop::Clock::now() < deadline) desktop::runOnce(loop, deadline);
    return condition();
  }
};

}  // namespace

TEST(X11HostLoop, TheServersEventsReachTheirListeners) {
  Loop world;
  int heard = 0;
  x11::selectRootEvents(*world.connection, PropertyChangeMask);
  x11::addListener(*world.connection, world.connection->root, [&](const x11::Event&) { ++heard; });
  x11::setCardinalProperty(*world.connection, world.connection->root, "PROBE", {1});
  ASSERT_TRUE(world.runUntil([&] { return heard > 0; }));
}

// Work done after each turn that leaves an event in the queue (drawing the windows does) does
// not keep the loop from the descriptors it watches.
TEST(X11HostLoop, AnEventLeftAfterEveryTurnLeavesRoomForInput) {
  Loop world;
  x11::selectRootEvents(*world.connection, PropertyChangeMask);
  x11::addListener(*world.connection, world.connection->root, [](const x11::Event&) {});
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  bool read = false;
  desktop::watchDescriptor(world.loop, ends[0], [&] { read = true; });
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  const auto deadline = desktop::Clock::now() + 5s;
  while (!read && desktop::Clock::now() < deadline) {
    x11::setCardinalProperty(*world.connection, world.connection->root, "PROBE", {1});
    x11::sync(*world.connection);  // its event is read into the queue
    desktop::runOnce(world.loop, deadline);
  }
  EXPECT_TRUE(read);
  desktop::unwatchDescriptor(world.loop, ends[0]);
  close(ends[0]);
  close(ends[1]);
}
