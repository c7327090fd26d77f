/*
 * Checks how the windows of other clients are listed, named, grouped by process and recognised as
 * minimised. Grouping is tested on plain values; the rest runs on a session, where a helper shows
 * a window from a connection of its own with a chosen process id and class. Where a window manager
 * has to act, the tests poll until it has. Where there is none, they write the properties it would
 * keep, so the state is settled as soon as the server has taken them.
 */
#include "platform/desktop/x11/ewmh.h"

// GoogleTest before Xlib, whose macros (None, Bool) clash with names of GoogleTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cctype>
#include <optional>

#include "platform/desktop/x11/app_window.h"
#include "platform/desktop/x11/window_properties.h"
#include "tests/platform/desktop/x11/event_pump.h"
#include "tests/platform/desktop/x11/x11_test_support.h"

using x11::Client;
using x11::WindowType;

namespace {

// A window of another client, as another application would show it.
struct OtherApp {
  // Declared before the window, so it is destroyed after it: the window needs its connection to go
  // away.
  std::unique_ptr<x11::Connection> connection;
  std::unique_ptr<x11::AppWindow> window;
};

// On return the server has the window and its properties, but a window manager may not have listed
// it yet. The pid is only published as a number; no such process has to exist.
OtherApp startOtherApp(DesktopSession& session, const std::string& title, unsigned long pid,
                       const std::string& wmClass) {
  OtherApp app{connectTo(session), nullptr};
  app.window =
      x11::createWindow(*app.connection, x11::WindowKind::Normal, {100, 100, 200, 100}, title);
  // This and the class are set before the window is shown, so a window manager finds them when it
  // takes the window.
  x11::setCardinalProperty(*app.connection, app.window->id, "_NET_WM_PID", {pid});
  // WM_CLASS holds two strings, the instance and the class, each ended by a NUL that counts in the
  // length. "Editor" becomes "editor", NUL, "Editor", NUL: 14 bytes.
  std::string classText = wmClass + '\0' + wmClass + '\0';
  classText[0] = char(std::tolower(classText[0]));  // "xterm\0XTerm\0"
  XChangeProperty(app.connection->display, app.window->id, x11::atom(*app.connection, "WM_CLASS"),
                  x11::atom(*app.connection, "STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(classText.data()), int(classText.size()));
  x11::showWindow(*app.window);
  x11::sync(*app.connection);
  return app;
}

// The result points into the given vector and is valid only as long as that vector is neither
// changed nor destroyed. It is null for a window that is not listed.
const Client* find(const std::vector<Client>& clients, x11::WindowId window) {
  for (const auto& client : clients)
    if (client.window == window) return &client;
  return nullptr;
}

}  // namespace

TEST(X11Ewmh, WindowGroupsByProcessWithTheirNames) {
  auto client = [](x11::WindowId window, std::optional<unsigned long> pid, std::string title,
                   std::string className) {
    Client result;
    result.window = window;
    result.pid = pid;
    result.title = std::move(title);
    result.className = std::move(className);
    return result;
  };
  // Windows 1 and 3 share process 100 although 2 stands between them, 4 and 5 share a class, and 2
  // and 6 stay alone. That makes four groups, in the order of their first windows.
  auto groups = x11::groupByProcess({
      client(1, 100, "~ - Terminal", "XTerm"),
      client(2, 200, "notes.txt", ""),
      client(3, 100, "second terminal", "XTerm"),
      client(4, std::nullopt, "a clock", "XClock"),
      client(5, std::nullopt, "another clock", "XClock"),
      client(6, std::nullopt, "eyes", "XEyes"),
  });
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].name, "XTerm");
  EXPECT_EQ(groups[0].windows.size(), 2u);
  EXPECT_EQ(groups[1].name, "notes.txt");  // no class: its first window's title
  EXPECT_EQ(groups[2].name, "XClock");     // no process: by class
  EXPECT_EQ(groups[2].windows.size(), 2u);
  EXPECT_EQ(groups[3].name, "XEyes");
}

TEST(X11Ewmh, TheClientListNamesTheWindowsAndTheirProcessesAndTheyMinimiseAndRestore) {
  DesktopSession session({.tray = false});
  auto connection = connectTo(session);
  EXPECT_EQ(x11::windowManagerName(*connection), "Openbox");
  OtherApp editor = startOtherApp(session, "notes.txt — Editor", 4242, "Editor");

  // Kept outside the condition because the pointer taken from it below has to stay valid after the
  // wait.
  std::vector<Client> clients;
  ASSERT_TRUE(pumpUntil(*connection, [&] {
    clients = x11::clientList(*connection);
    return find(clients, editor.window->id) != nullptr;
  }));
  const Client* seen = find(clients, editor.window->id);
  EXPECT_EQ(seen->pid, 4242u);
  EXPECT_EQ(seen->title, "notes.txt — Editor");
  // The first string of WM_CLASS; the class name is the second.
  EXPECT_EQ(seen->instanceName, "editor");
  EXPECT_EQ(seen->className, "Editor");
  EXPECT_EQ(seen->type, WindowType::Normal);
  EXPECT_FALSE(seen->minimised);

  x11::minimiseWindow(*connection, editor.window->id);
  // Minimising is asked of the window manager, which does it in its own time, so the state is
  // polled and not read once.
  ASSERT_TRUE(
      pumpUntil(*connection, [&] { return x11::isMinimised(*connection, editor.window->id); }));
  x11::restoreWindow(*connection, editor.window->id);
  ASSERT_TRUE(
      pumpUntil(*connection, [&] { return !x11::isMinimised(*connection, editor.window->id); }));
  EXPECT_TRUE(x11::windowFrameOnScreen(*editor.window).has_value());  // on screen again
}

TEST(X11Ewmh, WithoutAWindowManagerThereIsNoneAndNoClientList) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto connection = connectTo(session);
  // A missing window manager is an ordinary answer here, told by an empty optional and an empty
  // list.
  EXPECT_EQ(x11::windowManagerName(*connection), std::nullopt);
  EXPECT_TRUE(x11::clientList(*connection).empty());
}

// The window manager takes a destroyed window off its list in its own time: until then the
// window is listed but is no client any more.
TEST(X11Ewmh, AWindowStillListedAfterItWentAwayIsNoClient) {
  // With no window manager running, nothing takes the dead window off the list that the test
  // writes.
  DesktopSession session({.windowManager = false, .tray = false});
  OtherApp kept = startOtherApp(session, "kept", 4'000'001, "Kept");
  OtherApp gone = startOtherApp(session, "gone", 4'000'002, "Gone");
  // Xlib reads property data of format 32 as an array of long, even where long has 64 bits. An
  // array of 32-bit ids would be misread there.
  std::vector<long> listed = {static_cast<long>(kept.window->id),
                              static_cast<long>(gone.window->id)};
  XChangeProperty(kept.connection->display, kept.connection->root,
                  x11::atom(*kept.connection, "_NET_CLIENT_LIST"), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(listed.data()), int(listed.size()));
  x11::sync(*kept.connection);
  // Destroys only the window. Its connection stays open, and its id stays in the list on the root
  // window.
  gone.window.reset();
  // Makes sure the window is gone before a third connection reads the list, which then names two
  // windows of which one exists.
  x11::sync(*gone.connection);

  auto connection = connectTo(session);
  const std::vector<Client> clients = x11::clientList(*connection);
  ASSERT_EQ(clients.size(), 1u);
  EXPECT_EQ(clients[0].title, "kept");
}

// A window manager that knows only ICCCM says a window is minimised by WM_STATE alone: Iconic
// counts, Normal and Withdrawn do not; _NET_WM_STATE_HIDDEN counts on its own.
TEST(X11Ewmh, AWindowIsMinimisedByWmStateIconicOrByTheHiddenState) {
  DesktopSession session({.windowManager = false, .tray = false});
  auto connection = connectTo(session);
  // The window is never shown, so the answers below come from its properties and not from its
  // being unmapped.
  auto window = x11::createWindow(*connection, x11::WindowKind::Normal, {10, 10, 50, 50}, "old");
  // ICCCM uses this atom both as the property's name and as its type, hence its double use in the
  // call below.
  const ::Atom wmState = x11::atom(*connection, "WM_STATE");
  auto setWmState = [&](long state) {
    const long value[2] = {state, 0};  // the state, no icon window
    XChangeProperty(connection->display, window->id, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value), 2);
  };
  const struct {
    const char* what;
    // No value leaves the property off the window altogether, a different case from the withdrawn
    // state.
    std::optional<long> wmState;
    bool hidden;
    bool minimised;
  } cases[] = {
      {"no state", std::nullopt, false, false},    {"iconic", IconicState, false, true},
      {"normal", NormalState, false, false},       {"withdrawn", WithdrawnState, false, false},
      {"hidden, normal", NormalState, true, true},
  };
  for (const auto& state : cases) {
    // All rows share one window, so each first drops what the row before may have left. Deleting a
    // property that is not there is no error in X, so the first row needs no special case.
    XDeleteProperty(connection->display, window->id, wmState);
    if (state.wmState) setWmState(*state.wmState);
    if (state.hidden) {
      // The row with this state also says Normal in WM_STATE, so the hidden state has to be enough
      // by itself.
      x11::setAtomListProperty(*connection, window->id, "_NET_WM_STATE", {"_NET_WM_STATE_HIDDEN"});
    } else {
      XDeleteProperty(connection->display, window->id, x11::atom(*connection, "_NET_WM_STATE"));
    }
    x11::sync(*connection);
    EXPECT_EQ(x11::isMinimised(*connection, window->id), state.minimised) << state.what;
  }
}
