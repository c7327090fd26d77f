// The console's `screenshot`: what a person sees on the simulated Mac after each command.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "render/image_file.h"
#include "tests/support/console_program.h"
#include "tests/support/screen_pixels.h"

namespace {

namespace fs = std::filesystem;

// The default world's screen is 1440 × 900 points at scale 2.
constexpr int kScale = 2;
constexpr double kScreenWidth = 1440;
constexpr mac::CGColorRef kSwitchFill{52 / 255.0, 199 / 255.0, 89 / 255.0, 1};
constexpr mac::CGColorRef kPanel{0.96, 0.96, 0.96, 1};
constexpr mac::CGColorRef kFolderIcon{0.36, 0.66, 0.93, 1};
constexpr mac::CGColorRef kFileIcon{0.85, 0.85, 0.87, 1};
constexpr mac::CGColorRef kBannerIcon{0, 0.478, 1, 1};

class ConsoleScreenshot : public ConsoleProgram {
 protected:
  // The screenshot that the script wrote to NAME.
  render::Surface shot(const std::string& name) {
    return render::loadImageFile((folder_ / name).string());
  }
  std::string path(const std::string& name) { return (folder_ / name).string(); }

  static Pixel at(const render::Surface& picture, double x, double y) {
    return pixelAt(picture.get(), static_cast<int>(x * kScale), static_cast<int>(y * kScale));
  }
};

TEST_F(ConsoleScreenshot, RightAfterAClickTheSwitchShowsItsNewStateAndTheMenuIsOnTheScreen) {
  const Run run =
      runScript("wait 1\nclick switch dnd\nscreenshot " + path("switch.png") +
                "\nclick status\nrclick status\nscreenshot " + path("menu.png") + "\nmenu close\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  // Inside the Do Not Disturb switch's track, in the popover the app opened by itself.
  EXPECT_PRED3(looksLike, at(shot("switch.png"), 1387, 130), kSwitchFill, 0.03);

  // The menu hangs under the status item and ends before the screen's right edge.
  const auto menu = shot("menu.png");
  const double row = 24 + 2 + 16;
  EXPECT_PRED3(looksLike, at(menu, kScreenWidth - 12, row), kPanel, 0.03);
  EXPECT_FALSE(looksLike(at(menu, kScreenWidth - 2, row), kPanel, 0.03));
}

TEST_F(ConsoleScreenshot, ABannerLeavesAfterItsDisplayTime) {
  const Run run = runScript(
      "wait 1\nclick status\nrclick status\nmenu Preferences\n"
      "pref record mute\nkey ctrl+opt+m\npref close\nkey ctrl+opt+m\n"
      "screenshot " +
      path("posted.png") + "\nwait 4\nscreenshot " + path("later.png") + "\nwait 1.5\nscreenshot " +
      path("gone.png") + "\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  // The banner's icon, at the top right under the menu bar.
  const double x = kScreenWidth - 344 - 16 + 12 + 18;
  const double y = 24 + 10 + 33;
  EXPECT_PRED3(looksLike, at(shot("posted.png"), x, y), kBannerIcon, 0.03);
  EXPECT_PRED3(looksLike, at(shot("later.png"), x, y), kBannerIcon, 0.03);
  EXPECT_FALSE(looksLike(at(shot("gone.png"), x, y), kBannerIcon, 0.1));
}

TEST_F(ConsoleScreenshot, TheFilePanelListsTheFolderItOpens) {
  const fs::path home = folder_ / "home";
  fs::create_directories(home / "Talks");
  std::ofstream(home / "beach.png") << "";
  std::ofstream(home / "notes.txt") << "";  // not an image: the panel leaves it out
  const char* before = std::getenv("HOME");
  const std::optional<std::string> saved =
      before ? std::optional<std::string>(before) : std::nullopt;
  setenv("HOME", home.c_str(), 1);
  const Run run = runScript(
      "wait 1\nclick status\nrclick status\nmenu Preferences\n"
      "pref wallpaper\nscreenshot " +
      path("panel.png") + "\npanel cancel\n");
  if (saved) {
    setenv("HOME", saved->c_str(), 1);
  } else {
    unsetenv("HOME");
  }
  ASSERT_EQ(run.status, 0) << run.errors;
  // The list, right of the places: the folder's name, then one row for each entry it admits.
  const auto panel = shot("panel.png");
  const double listX = (kScreenWidth - 640) / 2 + 160;
  const double firstRow = 24 + 80 + 52 + 4 + 22;
  EXPECT_PRED3(looksLike, at(panel, listX + 20, firstRow + 11), kFolderIcon, 0.03);
  EXPECT_PRED3(looksLike, at(panel, listX + 20, firstRow + 22 + 11), kFileIcon, 0.03);
  EXPECT_PRED3(looksLike, at(panel, listX + 20, firstRow + 44 + 11), (mac::CGColorRef{1, 1, 1, 1}),
               0.01);
}

}  // namespace
