/*
 * Checks the list of running applications that is built from the window manager's client list,
 * against real programs on a test desktop. The fixture starts three clients and waits until the
 * connection knows them; the tests then hide, unhide, add and stop applications and pump events
 * until the connection's view catches up. Two further tests run without a window manager: one
 * expects an empty list, the other writes the client list itself so that a minimise request goes
 * unanswered.
 */
#include "platform/desktop/x11/running_applications.h"

// GoogleTest before Xlib, whose macros (None, Bool) clash with names of GoogleTest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/desktop/x11/app_window.h"
#include "platform/desktop/x11/ewmh.h"
#include "platform/desktop/x11/window_properties.h"
#include "tests/platform/desktop/x11/event_pump.h"
#include "tests/platform/desktop/x11/x11_test_support.h"
#include "tests/support/session_services.h"

namespace {

using mac::NSApplicationActivationPolicy;
using mac::NSRunningApplication;

// What the tests compare of an application. The defaulted equality is what lets ElementsAre match
// whole values.
struct Seen {
  std::optional<std::string> name;
  NSApplicationActivationPolicy policy;
  bool hidden;
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Seen. Without it a failed match would print raw bytes.
void PrintTo(const Seen& seen, std::ostream* out) {
  *out << seen.name.value_or("(null)") << " policy " << static_cast<long>(seen.policy)
       << (seen.hidden ? " hidden" : "");
}

// A desktop that draws icons (pcmanfm), a terminal and a clock, on a window manager that keeps
// the EWMH client list.
class RunningApplicationsTest : public testing::Test {
 protected:
  // Returns only once all three clients are listed, so no test starts from a half-filled desktop.
  // The environment override is a local, and so covers the three launches and ends with this
  // method.
  void SetUp() override {
    // As the host names the app: the class of its own windows.
    connection_->appName = "Stagecurtain";
    connection_->appProgram = "stagecurtain";
    // The clients stay off the desktop's virtual file systems, which would outlive the test.
    ScopedEnvironment localFiles(Environment{{"GIO_MODULE_DIR", session_.folder() / "no-modules"}});
    desktop_.startClient({"pcmanfm", "--desktop"});
    desktop_.startClient({"xterm"});
    clock_ = desktop_.startClient({"xclock"});
    ASSERT_TRUE(pumpUntil(
        *connection_, [&] { return x11::clientList(*connection_).size() == 3; },
        std::chrono::seconds(20)));
  }
  std::vector<Seen> seen() {
    std::vector<Seen> applications;
    for (const auto& application : desktop::runningApplications(*connection_)) {
      applications.push_back(
          {application->localizedName(), application->activationPolicy(), application->isHidden()});
    }
    // The order of the client list depends on how fast each program came up, so sorting by name
    // makes the result comparable. An application without a name sorts first, as an empty optional
    // is less than any value.
    std::sort(applications.begin(), applications.end(),
              [](const Seen& a, const Seen& b) { return a.name < b.name; });
    return applications;
  }
  // Asks for a fresh list on each call and returns the first match, or null if there is none. The
  // result can be kept after the application has quit.
  std::shared_ptr<NSRunningApplication> named(const std::string& name) {
    for (const auto& application : desktop::runningApplications(*connection_)) {
      if (application->localizedName() == name) return application;
    }
    return nullptr;
  }

  // The order of the members matters: the connection is opened from desktop_, so it comes after
  // it, and as members are destroyed in reverse it closes before the desktop goes.
  SessionServices session_;
  DesktopSession desktop_{{.tray = false}};
  pid_t clock_ = 0;
  std::unique_ptr<x11::Connection> connection_ = connectTo(desktop_);
};

TEST_F(RunningApplicationsTest, TheDesktopsShellIsFinderAndTheOthersAreRegular) {
  EXPECT_THAT(seen(),
              testing::ElementsAre(Seen{"Finder", NSApplicationActivationPolicy::Regular, false},
                                   Seen{"XClock", NSApplicationActivationPolicy::Regular, false},
                                   Seen{"XTerm", NSApplicationActivationPolicy::Regular, false}));
}

TEST_F(RunningApplicationsTest, HidingMinimisesEveryWindowAndUnhidingRestoresThem) {
  auto terminal = named("XTerm");
  ASSERT_NE(terminal, nullptr);
  EXPECT_TRUE(terminal->hide());
  // The window manager does the minimising, so the new state arrives as events after hide() has
  // returned and has to be pumped for.
  ASSERT_TRUE(pumpUntil(*connection_, [&] { return terminal->isHidden(); }));
  EXPECT_FALSE(named("XClock")->isHidden());

  EXPECT_TRUE(terminal->unhide());
  ASSERT_TRUE(pumpUntil(*connection_, [&] { return !terminal->isHidden(); }));
  for (const x11::Client& window : x11::clientList(*connection_)) {
    EXPECT_FALSE(window.minimised) << window.title;
  }
}

TEST_F(RunningApplicationsTest, ThisProgramsOwnWindowsAreAnAccessorysAndAppsThatQuitAreGone) {
  auto own =
      x11::createWindow(*connection_, x11::WindowKind::Normal, {10, 10, 100, 80}, "Preferences");
  x11::showWindow(*own);
  // Four are the fixture's three clients and the window made here, which the connection lists
  // under its own appName.
  ASSERT_TRUE(pumpUntil(*connection_, [&] { return seen().size() == 4; }));
  // Taken while the clock still runs, so that the handle can be used below after its process has
  // stopped.
  auto clock = named("XClock");
  auto preferences = named("Stagecurtain");
  ASSERT_NE(preferences, nullptr);
  EXPECT_EQ(preferences->activationPolicy(), NSApplicationActivationPolicy::Accessory);

  desktop_.stopClient(clock_);
  ASSERT_TRUE(pumpUntil(*connection_, [&] { return seen().size() == 3; }));
  // A request to an application that quit is answered, and changes nothing.
  EXPECT_FALSE(clock->hide());
  EXPECT_FALSE(clock->isHidden());
}

// The cache reads again only the property of a window that changed: the others stay known.
TEST_F(RunningApplicationsTest, AChangedTitleAndStateAreSeenAndTheRestOfTheWindowIsKept) {
  // The window belongs to a second connection, as another program's would, so connection_ can
  // learn of it and of its changes only through the X server.
  auto other = connectTo(desktop_);
  const ::Window window =
      XCreateSimpleWindow(other->display, other->root, 10, 10, 200, 120, 0, 0, 0xFFFFFF);
  XStoreName(other->display, window, "before");
  XClassHint hint{const_cast<char*>("other"), const_cast<char*>("Other")};
  // Title and class are set before the window is mapped, so they are in place when the window
  // manager takes it over.
  XSetClassHint(other->display, window, &hint);
  XMapWindow(other->display, window);
  XSync(other->display, False);
  auto known = [&]() -> std::optional<x11::Client> {
    for (const x11::Client& client : x11::clientList(*connection_))
      if (client.window == window) return client;
    return std::nullopt;
  };
  // Until the window is listed known() is empty, so it is tested before it is dereferenced. The
  // later waits rely on the window staying listed.
  ASSERT_TRUE(pumpUntil(*connection_, [&] { return known() && known()->title == "before"; }));

  XStoreName(other->display, window, "after");
  // For format 32 Xlib reads an array of C longs, even where a long has 64 bits, so the value must
  // not be a 32-bit integer.
  const long unrelated = 1;
  XChangeProperty(other->display, window, XInternAtom(other->display, "_UNRELATED", False),
                  XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&unrelated), 1);
  XIconifyWindow(other->display, window, other->screen);
  XSync(other->display, False);
  // Title and state are separate properties and their changes arrive as separate events, so each
  // has its own wait.
  ASSERT_TRUE(pumpUntil(*connection_, [&] { return known()->title == "after"; }));
  ASSERT_TRUE(pumpUntil(*connection_, [&] { return known()->minimised; }));
  EXPECT_EQ(known()->className, "Other");
  EXPECT_EQ(known()->instanceName, "other");
  EXPECT_EQ(known()->type, x11::WindowType::Normal);
}

TEST(RunningApplicationsWithoutAWindowManager, ThereAreNone) {
  DesktopSession desktop({.windowManager = false, .tray = false});
  auto connection = connectTo(desktop);
  desktop.startClient({"xclock"});
  // The expected result is an empty list, which also holds before the clock has started. A fixed
  // time gives its window a chance to appear.
  pumpFor(*connection, std::chrono::milliseconds(200));
  EXPECT_TRUE(desktop::runningApplications(*connection).empty());
}

// The top-level window whose WM_CLASS names CLASS, or 0.
x11::WindowId topLevelOfClass(x11::Connection& connection, const std::string& className) {
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  // Lists the direct children of the root, which is enough here because no window manager puts the
  // windows in frames. If the query fails, count stays 0 and the loop does not run.
  XQueryTree(connection.display, connection.root, &root, &parent, &children, &count);
  x11::WindowId found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    // WM_CLASS holds two names, the instance and the class, so this searches the text instead of
    // comparing it: this clock has the instance "clock" and the class "XClock".
    auto wmClass = x11::textProperty(connection, children[i], "WM_CLASS").value_or("");
    if (wmClass.find(className) != std::string::npos) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

// A window manager that keeps the client list but minimises nothing: the test keeps the list,
// and nobody answers the minimise requests.
TEST(RunningApplicationsOnAWindowManagerThatRefuses, AWindowLeftOnScreenIsToldAndShown) {
  DesktopSession desktop({.windowManager = false, .tray = false});
  auto connection = connectTo(desktop);
  desktop.startClient({"xclock", "-name", "clock"});
  x11::WindowId clock = 0;
  ASSERT_TRUE(pumpUntil(*connection, [&] {
    clock = topLevelOfClass(*connection, "XClock");
    return clock != 0;
  }));
  // Stands in for the window manager: a list of one window on the root is enough for the clock to
  // count as an application.
  XChangeProperty(connection->display, connection->root, x11::atom(*connection, "_NET_CLIENT_LIST"),
                  XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&clock), 1);
  x11::sync(*connection);
  auto applications = desktop::runningApplications(*connection);
  ASSERT_EQ(applications.size(), 1u);

  testing::internal::CaptureStdout();
  // The result is true even though the window stays. That it stayed is told by the printed line,
  // by isHidden() and by windowsLeftOnScreen().
  EXPECT_TRUE(applications[0]->hide());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "XClock not hidden: the window manager left 1 window on screen (\"clock\")\n");
  EXPECT_FALSE(applications[0]->isHidden());
  EXPECT_THAT(desktop::windowsLeftOnScreen(*applications[0]), testing::ElementsAre("clock"));

  // Asked to show it again, the app no longer counts it as left behind.
  applications[0]->unhide();
  EXPECT_THAT(desktop::windowsLeftOnScreen(*applications[0]), testing::IsEmpty());
}

}  // namespace
