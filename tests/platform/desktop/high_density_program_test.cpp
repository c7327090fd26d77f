// On a screen the desktop scales by two (Xft.dpi 192) the app keeps its geometry in points and
// draws every window and its status icon with twice the pixels; at 96 dots per inch it is as on
// any other screen.

#include <cairo.h>
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would stand for its names.
#include <X11/Xlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/program_state.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 3840;
constexpr int kScreenHeight = 2160;
constexpr int kTrayPoints = 24;
constexpr auto kAnswerTime = std::chrono::seconds(30);

struct PixelRect {
  int x, y, width, height;
};

// The shown window of the app's at the top level that holds the pixel (X, Y): the popover is
// placed by the app, outside the window manager's frames.
std::optional<PixelRect> unmanagedWindowAt(Display* display, int x, int y) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  std::optional<PixelRect> found;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    return found;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
    if (attributes.map_state != IsViewable || !attributes.override_redirect) continue;
    if (x >= attributes.x && x < attributes.x + attributes.width && y >= attributes.y &&
        y < attributes.y + attributes.height)
      found = PixelRect{attributes.x, attributes.y, attributes.width, attributes.height};
  }
  if (children) XFree(children);
  return found;
}

struct Launch {
  std::vector<nlohmann::json> states;
  std::optional<PixelRect> popoverWindow;
  int iconPixelsDrawn = 0;  // pixels of the status icon unlike its background
};

int pixelsUnlikeTheCorner(const fs::path& file, const PixelRect& area) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  auto at = [&](int x, int y) {
    std::uint32_t pixel;
    std::memcpy(
        &pixel,
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image) + 4 * x,
        sizeof pixel);
    return pixel & 0xFFFFFF;
  };
  const std::uint32_t background = at(area.x, area.y);
  int count = 0;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      if (at(x, y) != background) ++count;
  cairo_surface_destroy(image);
  return count;
}

// Runs the app on a 3840×2160 screen at DPI, with a tray as tall as the desktop's scale makes
// it: its states before and after a click on a switch, where its popover is, and how many
// pixels its status icon takes.
Launch launchAt(int dpi, int scale) {
  DesktopSession session({.width = kScreenWidth,
                          .height = kScreenHeight,
                          .xftDpi = dpi,
                          .trayHeight = kTrayPoints * scale});
  const fs::path folder =
      fs::temp_directory_path() /
      ("high-density-" + std::to_string(::getpid()) + "-" + std::to_string(dpi));
  fs::create_directories(folder);
  const fs::path shot = folder / "screen.png";
  Conversation program(
      {STAGECURTAIN_PROGRAM, "--desktop", "--defaults", (folder / "defaults.plist").string()},
      {{"DISPLAY", session.display()},
       {"XDG_CONFIG_HOME", (folder / "config").string()},
       {"GDK_SCALE", ""}},
      folder / "errors.log");
  Launch launch;
  auto state = [&](const std::string& commands) {
    launch.states.push_back(lastState(sayThenState(program, commands, kAnswerTime)));
  };
  state("wait 1\nscreenshot " + shot.string() + "\n");
  const nlohmann::json first = launch.states.front();
  const auto popover = first["popover"]["frame"];
  if (popover.is_array()) {
    const int pointsHigh = kScreenHeight / scale;
    const int x = popover[0].get<int>() + popover[2].get<int>() / 2;
    const int y = pointsHigh - popover[1].get<int>() - popover[3].get<int>() / 2;
    launch.popoverWindow = unmanagedWindowAt(session.connection(), x * scale, y * scale);
  }
  state("click switch desktop-icons\n");
  program.finish(kAnswerTime);
  const auto icon = first["statusItem"]["frame"];
  if (icon.is_array()) {
    const int top = kScreenHeight / scale - icon[1].get<int>() - icon[3].get<int>();
    launch.iconPixelsDrawn =
        pixelsUnlikeTheCorner(shot, {icon[0].get<int>() * scale, top * scale,
                                     icon[2].get<int>() * scale, icon[3].get<int>() * scale});
  }
  fs::remove_all(folder);
  return launch;
}

TEST(HighDensityProgram, TwiceThePixelsForEveryPointAtXftDpi192) {
  const Launch plain = launchAt(96, 1);
  const Launch dense = launchAt(192, 2);
  ASSERT_EQ(plain.states.size(), 2u);
  ASSERT_EQ(dense.states.size(), 2u);

  const struct {
    const Launch& launch;
    int scale;
  } cases[] = {{plain, 1}, {dense, 2}};
  for (const auto& [launch, scale] : cases) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const nlohmann::json& screen = launch.states[0]["screens"][0];
    EXPECT_EQ(screen["scale"], scale);
    EXPECT_EQ(screen["frame"],
              nlohmann::json::array({0, 0, kScreenWidth / scale, kScreenHeight / scale}));
    EXPECT_EQ(launch.states[0]["statusItem"]["frame"][2], kTrayPoints);
    // The click at the switch's place in points lands on it.
    int flipped = 0;
    for (const auto& [tag, on] : launch.states[0]["switches"].items())
      if (launch.states[1]["switches"][tag] != on) ++flipped;
    EXPECT_EQ(flipped, 1) << launch.states[0]["switches"] << launch.states[1]["switches"];
  }

  // The same popover in points, twice as many pixels each way.
  const auto& plainFrame = plain.states[0]["popover"]["frame"];
  const auto& denseFrame = dense.states[0]["popover"]["frame"];
  ASSERT_TRUE(plainFrame.is_array() && denseFrame.is_array());
  EXPECT_EQ(plainFrame[2], denseFrame[2]);
  EXPECT_EQ(plainFrame[3], denseFrame[3]);
  ASSERT_TRUE(plain.popoverWindow && dense.popoverWindow);
  EXPECT_EQ(dense.popoverWindow->width, 2 * plain.popoverWindow->width);
  EXPECT_EQ(dense.popoverWindow->height, 2 * plain.popoverWindow->height);
  EXPECT_GE(plain.popoverWindow->width, plainFrame[2].get<int>());

  // The status image takes four times the pixels: drawn at twice the size, not at the plain one.
  ASSERT_GT(plain.iconPixelsDrawn, 0);
  EXPECT_GE(dense.iconPixelsDrawn, 3 * plain.iconPixelsDrawn);
  EXPECT_LE(dense.iconPixelsDrawn, 5 * plain.iconPixelsDrawn);
}

}  // namespace
