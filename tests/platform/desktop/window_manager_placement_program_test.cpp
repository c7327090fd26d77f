// Where `stagecurtain --desktop` ends up under each window manager, as the X server has it: the
// cover over the whole monitor, right above the desktop's own window and under the user's
// windows, whatever the window manager does with it; the popover out of a panel's strut.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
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

// The root's children from bottom to top, each with the WM_CLASS of the client it holds (the
// window itself or, in a window manager's frame, the client inside).
std::vector<std::pair<Window, std::string>> topLevels(::Display* display) {
  std::vector<std::pair<Window, std::string>> found;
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

class WindowManagerPlacement : public ::testing::TestWithParam<Manager> {
 protected:
  WindowManagerPlacement() : session_(sessionFor(GetParam())) {}

  void SetUp() override {
    fs::create_directories(folder_);
    model::DefaultsStore store((folder_ / "defaults.plist").string());
    store.set(kUserdefaultsToggleDesktopIcons, mac::Value(true));
    store.set("kUserdeaultsLaunchAtLogin", mac::Value(false));
    {
      ScopedEnvironment localFiles(Environment{{"GIO_MODULE_DIR", folder_ / "no-modules"}});
      session_.startClient({"pcmanfm", "--desktop"});
    }
    session_.startClient({"xterm", "-geometry", "40x10+200+200", "-class", "UserTerminal"});
    addPanel();
    ASSERT_TRUE(session_.waitUntil([&] {
      const auto shown = topLevels(session_.connection());
      return std::any_of(shown.begin(), shown.end(),
                         [](const auto& window) { return window.second == "UserTerminal"; }) &&
             std::any_of(shown.begin(), shown.end(),
                         [](const auto& window) { return window.second == "Pcmanfm"; });
    }));
  }
  void TearDown() override { fs::remove_all(folder_); }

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

  fs::path folder_ = fs::temp_directory_path() / ("wm-placement-" + std::to_string(::getpid()));
  DesktopSession session_;
};

TEST_P(WindowManagerPlacement, TheCoverFillsTheMonitorAboveTheDesktopAndThePopoverAvoidsThePanel) {
  Conversation program(
      {STAGECURTAIN_PROGRAM, "--desktop", "--defaults", (folder_ / "defaults.plist").string()},
      {{"DISPLAY", session_.display()}, {"XDG_CONFIG_HOME", (folder_ / "config").string()}},
      folder_ / "errors.log");
  ASSERT_FALSE(
      sayThenState(program, "wait 1\nclick switch presentation\nwait 2.5\n", kAnswerTime).empty());
  ::Display* display = session_.connection();
  const auto shown = topLevels(display);
  auto at = [&](const std::string& name) {
    return std::find_if(shown.begin(), shown.end(),
                        [&](const auto& window) { return window.second == name; });
  };
  // The cover: the app's window of the monitor's size.
  auto cover = std::find_if(shown.begin(), shown.end(), [&](const auto& window) {
    XWindowAttributes attributes;
    return window.second == "Stagecurtain" &&
           XGetWindowAttributes(display, window.first, &attributes) &&
           attributes.map_state == IsViewable && attributes.width == 1280 &&
           attributes.height == 800;
  });
  ASSERT_NE(cover, shown.end()) << "no cover over the whole monitor";
  Window child = 0;
  int x = -1, y = -1;
  XTranslateCoordinates(display, cover->first, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_LT(at("Pcmanfm"), cover) << "the cover is under the desktop's window";
  EXPECT_LT(cover, at("UserTerminal")) << "the cover is over the user's terminal";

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

INSTANTIATE_TEST_SUITE_P(Managers, WindowManagerPlacement,
                         ::testing::Values(Manager{"openbox", {"openbox", "--sm-disable"}},
                                           Manager{"marco",
                                                   {"marco", "--no-composite", "--sm-disable"}},
                                           Manager{"none", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
