// Where `stagecurtain --desktop` ends up under each window manager, as the X server has it: the
// cover over the whole monitor, right above the desktop's own window and under the user's
// windows, whatever the window manager does with it; the popover out of a panel's strut.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/settings_keys.h"
#include "platform/foundation/defaults_store.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/program_state.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;

constexpr auto kAnswerTime = std::chrono::seconds(30);
constexpr int kPanelHeight = 40;

struct Manager {
  const char* name;
  std::vector<std::string> command;  // empty: none
  friend void PrintTo(const Manager& manager, std::ostream* out) { *out << manager.name; }
};

DesktopSession::Options sessionFor(const Manager& manager) {
  DesktopSession::Options options;
  options.windowManager = !manager.command.empty();
  if (options.windowManager) options.windowManagerCommand = manager.command;
  return options;
}

std::string className(::Display* display, Window window) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return "";
  std::string name = hint.res_class ? hint.res_class : "";
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return name;
}

using Stacking = std::vector<std::pair<Window, std::string>>;

// The root's children from bottom to top, each with the WM_CLASS of the client it holds (the
// window itself or, in a window manager's frame, the client inside).
Stacking topLevels(::Display* display) {
  Stacking found;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    std::string name = className(display, children[i]);
    Window inner = children[i];
    while (name.empty()) {
      Window* grandchildren = nullptr;
      unsigned inside = 0;
      if (!XQueryTree(display, inner, &root, &parent, &grandchildren, &inside) || inside == 0) {
        if (grandchildren) XFree(grandchildren);
        break;
      }
      inner = grandchildren[inside - 1];
      XFree(grandchildren);
      name = className(display, inner);
    }
    found.emplace_back(children[i], name);
  }
  if (children) XFree(children);
  return found;
}

bool viewable(::Display* display, Window window, int width = 0, int height = 0) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
         (!width || (attributes.width == width && attributes.height == height));
}

// The first window of class NAME on screen: a program's hidden windows (GTK's group leader, of
// the same class) do not count.
Stacking::const_iterator shownWindow(::Display* display, const Stacking& shown,
                                     const std::string& name) {
  return std::find_if(shown.begin(), shown.end(), [&](const auto& window) {
    return window.second == name && viewable(display, window.first);
  });
}

// The cover: the app's window of the monitor's size.
Stacking::const_iterator coverWindow(::Display* display, const Stacking& shown) {
  return std::find_if(shown.begin(), shown.end(), [&](const auto& window) {
    return window.second == "Stagecurtain" && viewable(display, window.first, 1280, 800);
  });
}

// The stacking as a failure shows it: bottom to top, each window's class, whether it is on
// screen and its geometry.
std::string describe(::Display* display, const Stacking& shown) {
  std::ostringstream text;
  for (const auto& window : shown) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window.first, &attributes);
    text << "\n  " << std::hex << window.first << std::dec << " "
         << (window.second.empty() ? "?" : window.second)
         << (attributes.map_state == IsViewable ? " shown " : " hidden ") << attributes.width << "x"
         << attributes.height << "+" << attributes.x << "+" << attributes.y;
  }
  return text.str();
}

class WindowManagerPlacement : public ::testing::TestWithParam<Manager> {
 protected:
  WindowManagerPlacement() : session_(sessionFor(GetParam())) {}

  void SetUp() override {
    fs::create_directories(folder_);
    model::DefaultsStore store((folder_ / "defaults.plist").string());
    store.set(kUserdefaultsToggleDesktopIcons, mac::Value(true));
    store.set("kUserdeaultsLaunchAtLogin", mac::Value(false));
    session_.startClient({"xterm", "-geometry", "40x10+200+200", "-class", "UserTerminal"});
    addPanel();
    ASSERT_TRUE(session_.waitUntil([&] { return isShown("UserTerminal"); }));
  }
  void TearDown() override { fs::remove_all(folder_); }

  bool isShown(const std::string& name) {
    const auto shown = topLevels(session_.connection());
    return shownWindow(session_.connection(), shown, name) != shown.end();
  }

  // A real desktop, pcmanfm's, with its window (of the DESKTOP type) on screen.
  void startDesktop() {
    {
      ScopedEnvironment localFiles(Environment{{"GIO_MODULE_DIR", folder_ / "no-modules"}});
      session_.startClient({"pcmanfm", "--desktop"});
    }
    ASSERT_TRUE(session_.waitUntil([&] { return isShown("Pcmanfm"); }));
  }

  // A panel along the top edge's left half that keeps windows below it (a strut), as a
  // desktop's panel does; the tray is at the right, in a strip of its own.
  void addPanel() {
    ::Display* display = session_.connection();
    Window panel = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 640, kPanelHeight,
                                       0, 0, 0x808080);
    Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&dock), 1);
    long strut[12] = {0, 0, kPanelHeight, 0, 0, 0, 0, 0, 0, 639, 0, 0};
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 4);
    XMapWindow(display, panel);
    XSync(display, False);
  }

  // Waits for the cover to settle right above the desktop's window and under the user's
  // terminal, as the window manager and the desktop leave it, and checks it is so.
  void expectCoverBetweenTheDesktopAndTheTerminal() {
    ::Display* display = session_.connection();
    const auto settled = [&] {
      const auto shown = topLevels(display);
      const auto cover = coverWindow(display, shown);
      return cover != shown.end() && shownWindow(display, shown, "Pcmanfm") < cover &&
             cover < shownWindow(display, shown, "UserTerminal");
    };
    session_.waitUntil(settled);
    const auto shown = topLevels(display);
    const auto cover = coverWindow(display, shown);
    ASSERT_NE(cover, shown.end()) << "no cover over the whole monitor" << describe(display, shown);
    Window child = 0;
    int x = -1, y = -1;
    XTranslateCoordinates(display, cover->first, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    const auto desktop = shownWindow(display, shown, "Pcmanfm");
    ASSERT_NE(desktop, shown.end()) << "no desktop window" << describe(display, shown);
    EXPECT_LT(desktop, cover) << "the cover is under the desktop's window"
                              << describe(display, shown);
    EXPECT_LT(cover, shownWindow(display, shown, "UserTerminal"))
        << "the cover is over the user's terminal" << describe(display, shown);
  }

  Conversation startProgram() {
    return Conversation(
        {STAGECURTAIN_PROGRAM, "--desktop", "--defaults", (folder_ / "defaults.plist").string()},
        {{"DISPLAY", session_.display()}, {"XDG_CONFIG_HOME", (folder_ / "config").string()}},
        folder_ / "errors.log");
  }

  fs::path folder_ = fs::temp_directory_path() / ("wm-placement-" + std::to_string(::getpid()));
  DesktopSession session_;
};

TEST_P(WindowManagerPlacement, TheCoverFillsTheMonitorAboveTheDesktopAndThePopoverAvoidsThePanel) {
  ASSERT_NO_FATAL_FAILURE(startDesktop());
  Conversation program = startProgram();
  ASSERT_FALSE(
      sayThenState(program, "wait 1\nclick switch presentation\nwait 2.5\n", kAnswerTime).empty());
  expectCoverBetweenTheDesktopAndTheTerminal();

  // The popover, opened under the tray icon, stays below the panel's strip (which the window
  // manager announces as the work area; without one there is none).
  const std::string said = sayThenState(program, "click status\nclick status\n", kAnswerTime);
  ASSERT_FALSE(said.empty());
  const auto popover = lastState(said)["popover"];
  ASSERT_TRUE(popover["shown"].get<bool>()) << said;
  // Mac coordinates, y going up from the bottom of the 800-pixel screen.
  const int top = 800 - popover["frame"][1].get<int>() - popover["frame"][3].get<int>();
  if (!GetParam().command.empty()) {
    EXPECT_GE(top, kPanelHeight)
        << said
        << runTool({"xprop", "-root", "_NET_WORKAREA"}, {{"DISPLAY", session_.display()}}).output;
  }
  program.finish(kAnswerTime);
}

// A desktop that starts after the app (slow at login) shows its window over the cover at
// first, or has its window manager raise it there: the cover goes back above it.
TEST_P(WindowManagerPlacement, TheCoverGoesAboveADesktopThatComesLater) {
  Conversation program = startProgram();
  ASSERT_FALSE(
      sayThenState(program, "wait 1\nclick switch presentation\nwait 1\n", kAnswerTime).empty());
  ASSERT_NO_FATAL_FAILURE(startDesktop());
  expectCoverBetweenTheDesktopAndTheTerminal();
  program.finish(kAnswerTime);
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowManagerPlacement,
                         ::testing::Values(Manager{"openbox", {"openbox", "--sm-disable"}},
                                           Manager{"marco",
                                                   {"marco", "--no-composite", "--sm-disable"}},
                                           Manager{"none", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
