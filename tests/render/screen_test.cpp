#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/globals.h"
#include "common/settings_keys.h"
#include "controls/c_toggle_button.h"
#include "platform/foundation/defaults_store.h"
#include "platform/sim/alert.h"
#include "platform/sim/dock.h"
#include "platform/sim/mouse.h"
#include "platform/sim/popover.h"
#include "platform/sim/screen_layout.h"
#include "platform/sim/shell_actions.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"
#include "tests/support/screen_pixels.h"

using namespace mac;

// What the simulated screen shows of the app, pixel by pixel.
namespace {

constexpr CGColorRef kWhite{1, 1, 1, 1};
// Finder's disk icon, the first desktop icon at the top right, and the cover window's own
// background where it has no picture.
constexpr NSPoint kDiskIcon{1440 - 16 - 96 + 16 + 32, 900 - 36 - 40};
constexpr CGColorRef kWindowBackground{0.925, 0.925, 0.925, 1};

class ScreenTest : public ::testing::Test {
 protected:
  void launch(nlohmann::json description = nlohmann::json::object()) {
    world_ = std::make_unique<AppWorld>(std::move(description));
    for (const auto& [key, value] : defaults_) world().defaults().set(key, value);
    world().launchApp();
    world().wait(1);  // the popover opens by itself
  }

  sim::World& world() { return world_->world(); }
  // A folder of this test's own: ctest runs the other cases at the same time.
  const std::filesystem::path& folder() {
    if (folder_.empty()) {
      folder_ = std::filesystem::temp_directory_path() /
                ("stagecurtain-screen-test-" + std::to_string(getpid()));
      std::filesystem::create_directories(folder_);
    }
    return folder_;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  std::shared_ptr<CToggleButton> masterSwitch() {
    std::shared_ptr<CToggleButton> found;
    world().act([&] { found = mainViewController()->toggleButtonPresentationMode.lock(); });
    return found;
  }

  // The switch's rectangle on screen, in global points.
  NSRect onScreen(const std::shared_ptr<NSView>& view) {
    std::optional<NSRect> rect;
    world().act([&] { rect = sim::globalRectOfView(world(), *view, view->bounds()); });
    return rect.value();
  }

  // Where the knob is along the track's middle row: the first and last white point.
  std::pair<double, double> knobExtent(cairo_surface_t* shot, NSRect track) {
    std::optional<double> first;
    double last = 0;
    for (double x = track.origin.x; x < track.origin.x + track.size.width; x += 0.5) {
      const Pixel pixel = pixelAtPoint(world(), shot, {x, track.origin.y + track.size.height / 2});
      if (!looksLike(pixel, kWhite, 0.02)) continue;
      if (!first) first = x - track.origin.x;
      last = x - track.origin.x + 0.5;
    }
    return {first.value_or(-1), last};
  }

  std::vector<std::pair<std::string, Value>> defaults_;
  std::unique_ptr<AppWorld> world_;
  std::filesystem::path folder_;
};

TEST_F(ScreenTest, ASwitchThatIsOnIsFilledWithItsKnobAtTheEndAndPressingStretchesTheKnob) {
  launch();
  auto toggle = masterSwitch();
  const NSRect track = onScreen(toggle);
  const CGColorRef fill = toggle->fillColor().CGColor();
  const CGColorRef outline = toggle->outlineColor().CGColor();

  // Off: the track is white inside its outline.
  auto shot = screenshot(world());
  EXPECT_PRED3(looksLike,
               pixelAtPoint(world(), shot.get(), {track.origin.x + 26, track.origin.y + 8}), kWhite,
               0.02);

  sim::clickView(world(), toggle);
  world().wait(0.15);
  // Half way through the animation the track's edge is on its way from outline to fill.
  const Pixel edge =
      pixelAtPoint(world(), screenshot(world()).get(), {track.origin.x + 1, track.origin.y + 8});
  EXPECT_FALSE(looksLike(edge, outline, 0.05)) << ::testing::PrintToString(edge);
  EXPECT_FALSE(looksLike(edge, fill, 0.05)) << ::testing::PrintToString(edge);

  world().wait(0.2);
  shot = screenshot(world());
  for (double x : {3.0, 10.0, 17.0}) {
    EXPECT_PRED3(looksLike,
                 pixelAtPoint(world(), shot.get(), {track.origin.x + x, track.origin.y + 8}), fill,
                 0.02)
        << "at " << x;
  }
  // The 12-point knob at the right end, 2 points inside the track.
  auto [left, right] = knobExtent(shot.get(), track);
  EXPECT_NEAR(left, 20, 1);
  EXPECT_NEAR(right, 32, 1);

  // Held down, the knob grows by a quarter to the left and keeps its right edge.
  sim::pressView(world(), toggle);
  world().wait(0.35);
  std::tie(left, right) = knobExtent(screenshot(world()).get(), track);
  EXPECT_NEAR(left, 17, 1);
  EXPECT_NEAR(right, 32, 1);
}

struct CoverCase {
  const char* name;
  bool captureFails;
  bool showsPicture;
};

class CoverScreenTest : public ScreenTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverScreenTest, TheCoverHidesTheDesktopIconsAndShowsTheCapturedPicture) {
  const CGColorRef pictureColor{0.2, 0.4, 0.8, 1};
  const std::string picture = (folder() / "screen-test-cover.png").string();
  writeSolidImage(picture, 16, 10, pictureColor, "png");
  defaults_ = {{kUserdefaultsToggleDesktopIcons, Value(true)}};
  launch({{"screens",
           {{{"frame", {0, 0, 1440, 900}},
             {"scale", 2},
             {"desktopPicture", picture},
             {"captureFails", GetParam().captureFails}}}}});

  // The icons show on the desktop until presentation mode covers them.
  sim::closeTransientPopovers(world());
  EXPECT_FALSE(
      looksLike(pixelAtPoint(world(), screenshot(world()).get(), kDiskIcon), pictureColor));
  sim::clickStatusItem(world(), sim::MouseButton::Left);
  sim::clickView(world(), masterSwitch());
  world().wait(0.5);
  sim::closeTransientPopovers(world());
  const Pixel covered = pixelAtPoint(world(), screenshot(world()).get(), kDiskIcon);
  EXPECT_PRED3(looksLike, covered, GetParam().showsPicture ? pictureColor : kWindowBackground,
               0.02);
  std::filesystem::remove(picture);
}

INSTANTIATE_TEST_SUITE_P(Captures, CoverScreenTest,
                         ::testing::Values(CoverCase{"Captured", false, true},
                                           CoverCase{"CaptureFails", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class WallpaperScreenTest : public ScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WallpaperScreenTest, TheChosenWallpaperFillsTheScreenAtScaleTwo) {
  const CGColorRef chosen{0.8, 0.1, 0.1, 1};
  const std::string format = GetParam();
  const std::string wallpaper = (folder() / ("screen-test-wallpaper." + format)).string();
  // Of other proportions than the screen: filling it cuts the picture.
  writeSolidImage(wallpaper, 40, 40, chosen, format);
  defaults_ = {{kUserdefaultsToggleWallpaper, Value(true)},
               {"kUserdefaultsSelectedWallpaper", Value(wallpaper)}};
  launch();
  sim::clickView(world(), masterSwitch());
  sim::closeTransientPopovers(world());
  // The Dock shows a new desktop picture a moment later.
  world().wait(sim::Dock::kRedrawDelay);

  auto shot = screenshot(world());
  EXPECT_EQ(cairo_image_surface_get_width(shot.get()), 2880);
  EXPECT_EQ(cairo_image_surface_get_height(shot.get()), 1800);
  // Every corner below the menu bar, and the middle.
  for (auto [x, y] : {std::pair{0, 1799}, {2879, 1799}, {0, 60}, {2879, 60}, {1440, 900}}) {
    EXPECT_PRED3(looksLike, pixelAt(shot.get(), x, y), chosen, 0.03) << x << ", " << y;
  }
  std::filesystem::remove(wallpaper);
}

INSTANTIATE_TEST_SUITE_P(Formats, WallpaperScreenTest, ::testing::Values("png", "jpeg"));

TEST_F(ScreenTest, TheAlertShowsItsText) {
  launch();
  std::shared_ptr<CToggleButton> wallpaperSwitch;
  world().act([&] { wallpaperSwitch = mainViewController()->toggleButtonChangeWallpaper.lock(); });
  // The alert's message area: dark text on the panel only while the alert is up.
  auto darkPixelsInAlert = [&](cairo_surface_t* shot) {
    int dark = 0;
    for (int y = 2 * (24 + 120 + 16); y < 2 * (24 + 120 + 78); y += 2) {
      for (int x = 2 * (720 - 130 + 16); x < 2 * (720 + 130 - 16); x += 2) {
        const Pixel pixel = pixelAt(shot, x, y);
        if (pixel.red + pixel.green + pixel.blue < 1.2) ++dark;
      }
    }
    return dark;
  };
  EXPECT_EQ(darkPixelsInAlert(screenshot(world()).get()), 0);

  sim::clickView(world(), wallpaperSwitch);
  ASSERT_EQ(sim::shownAlerts(world()).size(), 1u);
  EXPECT_GT(darkPixelsInAlert(screenshot(world()).get()), 100);
  sim::pressAlertButton(world());
  EXPECT_EQ(darkPixelsInAlert(screenshot(world()).get()), 0);
}

}  // namespace
