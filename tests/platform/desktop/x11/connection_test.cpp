/*
 * Checks that a connection opens only where a server answers, that its wait ends for the right
 * reasons, and that listeners hear events until they are removed. Waiting and dispatching are
 * separate steps: the wait tells that something has arrived, and the dispatch then hands it to the
 * listeners. The sessions run without a window manager or a tray.
 */
#include "platform/desktop/x11/connection.h"

// GoogleTest before Xlib, whose macros (None, Bool) clash with names of GoogleTest.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>

#include "platform/desktop/x11/event_wait.h"
#include "platform/desktop/x11/host.h"
#include "tests/support/desktop_session.h"

using namespace std::chrono_literals;

TEST(X11Connection, NoServerOnTheDisplayGivesNoConnection) {
  EXPECT_EQ(x11::openConnection(":4095"), nullptr);
  EXPECT_EQ(x11::Host::open(":4095"), nullptr);  // nor a desktop host
}

TEST(X11Connection, WaitReturnsAtTheDeadlineWhenNothingHappens) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto connection = x11::openConnection(session.display().c_str());
  ASSERT_NE(connection, nullptr);
  // Takes out whatever opening the connection left in the queue, so that the wait has no reason to
  // return early.
  x11::dispatchPendingEvents(*connection);
  auto start = std::chrono::steady_clock::now();
  auto result = x11::waitForEvents(*connection, start + 50ms);
  EXPECT_FALSE(result.xEvents);
  EXPECT_GE(std::chrono::steady_clock::now(), start + 50ms);
}

TEST(X11Connection, WaitWakesForAnotherDescriptorAndForEventsOfItsWindows) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto connection = x11::openConnection(session.display().c_str());
  ASSERT_NE(connection, nullptr);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Written before the wait, which has no deadline: the read end is ready from the start, so the
  // test does not hang.
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  auto result = x11::waitForEvents(*connection, std::nullopt, std::span<const int>(ends, 1));
  EXPECT_EQ(result.readyDescriptors, std::vector<int>{ends[0]});
  close(ends[0]);
  close(ends[1]);

  // A property change on the root window comes back as an event to its listener.
  int heard = 0;
  // The server sends property changes only to clients that selected them, so this has to come
  // before the change below.
  x11::selectRootEvents(*connection, PropertyChangeMask);
  auto id = x11::addListener(*connection, connection->root, [&](const XEvent& event) {
    if (event.type == PropertyNotify) ++heard;
  });
  XChangeProperty(connection->display, connection->root, x11::atom(*connection, "PROBE"), XA_STRING,
                  8, PropModeReplace, reinterpret_cast<const unsigned char*>("1"), 1);
  auto deadline = std::chrono::steady_clock::now() + 5s;
  // A wake can be for something else than the awaited event, so the loop goes on until the
  // listener has counted one or five seconds have passed.
  while (heard == 0 && std::chrono::steady_clock::now() < deadline) {
    x11::waitForEvents(*connection, deadline);
    x11::dispatchPendingEvents(*connection);
  }
  EXPECT_EQ(heard, 1);

  // A removed listener hears nothing more.
  x11::removeListener(*connection, id);
  XDeleteProperty(connection->display, connection->root, x11::atom(*connection, "PROBE"));
  // Deleting the property is a change too. After this round trip its event is waiting, and a
  // listener still in place would count it as the second.
  x11::sync(*connection);
  x11::dispatchPendingEvents(*connection);
  EXPECT_EQ(heard, 1);
}
