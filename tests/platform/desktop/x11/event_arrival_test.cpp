#include "platform/desktop/x11/event_arrival.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/platform/desktop/x11/x11_test_support.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A window of its own whose property changes the connection hears of.
::Window watchedWindow(x11::Connection& connection) {
  ::Window window = XCreateSimpleWindow(connection.display, connection.root, 0, 0, 10, 10, 0, 0, 0);
  XSelectInput(connection.display, window, PropertyChangeMask);
  return window;
}

void changeTitle(x11::Connection& connection, ::Window window, const char* title) {
  XStoreName(connection.display, window, title);
  XSync(connection.display, False);  // the event is then read into Xlib's queue
}

// The window's PropertyNotify events taken from Xlib's queue.
int takePropertyEvents(x11::Connection& connection, ::Window window) {
  int taken = 0;
  XEvent event;
  while (XCheckTypedWindowEvent(connection.display, window, PropertyNotify, &event)) ++taken;
  return taken;
}

}  // namespace

TEST(EventArrivalWatch, NotesEachEventOnceAsItIsReadAndLeavesItForTheDispatch) {
  DesktopSession desktop{{.windowManager = false, .tray = false}};
  std::unique_ptr<x11::Connection> connection = connectTo(desktop);
  ::Window window = watchedWindow(*connection);
  std::vector<x11::WindowId> noted;
  {
    x11::EventArrivalWatch watch(*connection, PropertyNotify, [&](const x11::Event& event) {
      noted.push_back(event.xproperty.window);
    });
    changeTitle(*connection, window, "one");
    EXPECT_EQ(noted, std::vector<x11::WindowId>{window}) << "noted before anyone dispatched it";
    EXPECT_EQ(takePropertyEvents(*connection, window), 1);
    EXPECT_EQ(noted.size(), 1u) << "taking it from the queue notes nothing more";
  }
  // Dropped, the watch gives Xlib its own conversion back: events still arrive, unnoted.
  changeTitle(*connection, window, "two");
  EXPECT_EQ(takePropertyEvents(*connection, window), 1);
  EXPECT_EQ(noted.size(), 1u);
}
