/*
 * Checks how a stored wallpaper choice reaches the screens of a simulated world and how the
 * earlier pictures come back. A test launches the app with its defaults set, calls
 * applySelectedWallpaper and restoreOldWallpapers on the view controller or toggles presentation
 * mode, then reads the world's state and output. The two calls are tied by a record of the
 * screens' pictures: applying fills it, even if no picture changes, and restoring uses it up.
 * Failures to set a picture are seen as lines of output, so several tests count those lines as
 * well.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/settings_keys.h"
#include "console/sim/cover_windows.h"
#include "platform/foundation/defaults_store.h"
#include "platform/sim/displays.h"
#include "platform/sim/world_state.h"
#include "presentation/view_controller.h"
#include "tests/support/presentation_world.h"

using namespace mac;

namespace {

// The two screens get different options, so a mix-up or loss between screens shows in the
// comparison.
const nlohmann::json kFirstOptions = {{"NSWorkspaceDesktopImageScalingKey", 3}};
const nlohmann::json kSecondOptions = {{"NSWorkspaceDesktopImageAllowClippingKey", false}};

// Two screens with pictures and options of their own; an added screen shows the meadow.
const nlohmann::json kTwoScreens = {
    {"screens",
     {{{"frame", {0, 0, 1440, 900}},
       {"scale", 2},
       {"desktopPicture", "desktop-pictures/dawn.png"},
       {"options", kFirstOptions}},
      {{"frame", {1440, 0, 1920, 1080}},
       {"scale", 1},
       {"desktopPicture", "desktop-pictures/slate.png"},
       {"options", kSecondOptions}}}},
    {"defaultDesktopPicture", "desktop-pictures/meadow.png"},
};

// The app with the wallpaper switch on and `chosen` stored as the presentation wallpaper.
class WallpaperTest : public PresentationWorldTest {
 protected:
  // The description is taken by value, so moving it on leaves the shared kTwoScreens intact for
  // the next test.
  void launch(const Value& chosen, bool switchOn = true, nlohmann::json description = kTwoScreens) {
    launchWith(std::move(description), {{kUserdefaultsToggleWallpaper, Value(switchOn)},
                                        {"kUserdefaultsSelectedWallpaper", chosen}});
  }

  // The JSON array converts to strings here; an entry that is not text would throw and fail the
  // test.
  std::vector<std::string> pictures() { return eachScreen("desktopPicture"); }
  std::vector<nlohmann::json> options() {
    const auto all = eachScreen("options");
    return {all.begin(), all.end()};
  }

  // Reads the state afresh, so calls before and after a step can differ. Every screen must have
  // the key, as looking up a missing one in a const JSON object is undefined.
  nlohmann::json eachScreen(const char* key) {
    const nlohmann::json screens = sim::worldState(world())["screens"];
    nlohmann::json values = nlohmann::json::array();
    for (const auto& screen : screens) values.push_back(screen[key]);
    return values;
  }
};

using Pictures = std::vector<std::string>;

TEST_F(WallpaperTest, ShowsTheChosenPictureWithEachScreensOptionsAndPutsEachOneBack) {
  launch(Value(picturePath("dusk.png")));
  onController(&ViewController::applySelectedWallpaper);
  EXPECT_EQ(pictures(), (Pictures{picturePath("dusk.png"), picturePath("dusk.png")}));
  EXPECT_EQ(options(), (std::vector<nlohmann::json>{kFirstOptions, kSecondOptions}));

  onController(&ViewController::restoreOldWallpapers);
  EXPECT_EQ(pictures(), (Pictures{picturePath("dawn.png"), picturePath("slate.png")}));
  EXPECT_EQ(options(), (std::vector<nlohmann::json>{kFirstOptions, kSecondOptions}));
  EXPECT_TRUE(world().takeOutput().empty());

  // The record is empty now: a second restore leaves the user's new choice alone.
  ASSERT_EQ(world().displays().setDesktopPictureAsUser(0, "desktop-pictures/meadow.png"), nullptr);
  onController(&ViewController::restoreOldWallpapers);
  // Had the record outlived the first restore, screen 0 would show dawn.png again instead of
  // meadow.png.
  EXPECT_EQ(pictures(), (Pictures{picturePath("meadow.png"), picturePath("slate.png")}));
}

struct NothingToApply {
  const char* name;
  Value chosen;
  bool switchOn;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the struct
// as raw bytes.
void PrintTo(const NothingToApply& testCase, std::ostream* out) {
  *out << testCase.name;
}

class WallpaperNothingToApply : public WallpaperTest,
                                public ::testing::WithParamInterface<NothingToApply> {};

TEST_P(WallpaperNothingToApply, RecordsTheCurrentPicturesAndChangesNone) {
  launch(GetParam().chosen, GetParam().switchOn);
  onController(&ViewController::applySelectedWallpaper);
  EXPECT_EQ(pictures(), (Pictures{picturePath("dawn.png"), picturePath("slate.png")}));

  // Applying changed nothing, so a change by the user is needed to reveal the record: screen 0
  // goes from dawn to meadow, and the restore brings dawn back.
  ASSERT_EQ(world().displays().setDesktopPictureAsUser(0, "desktop-pictures/meadow.png"), nullptr);
  onController(&ViewController::restoreOldWallpapers);
  EXPECT_EQ(pictures(), (Pictures{picturePath("dawn.png"), picturePath("slate.png")}));
}

// The first case has a usable path but the switch off; the second has the switch on but a number
// where the path belongs.
INSTANTIATE_TEST_SUITE_P(Wallpaper, WallpaperNothingToApply,
                         ::testing::Values(NothingToApply{"SwitchOff",
                                                          Value(picturePath("dusk.png")), false},
                                           NothingToApply{"ChosenPathNotText", Value(7), true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is a name inside the test's own folder. Only the start of the error line is compared,
// up to the quoted file name.
struct UnshowableFile {
  const char* name;
  const char* file;
  const char* expectedStart;
};

void PrintTo(const UnshowableFile& testCase, std::ostream* out) {
  *out << testCase.name;
}

class WallpaperUnshowable : public WallpaperTest,
                            public ::testing::WithParamInterface<UnshowableFile> {};

TEST_P(WallpaperUnshowable, LeavesEveryScreenAsItWasAndReportsEachScreen) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto folder = std::filesystem::path(::testing::TempDir()) /
                      ("stagecurtain-wallpaper-" + std::to_string(getpid()));
  // A directory with a picture's name, for the AFolder case; missing.png is deliberately not
  // created.
  std::filesystem::create_directories(folder / "folder.png");
  // The temporary stream closes at the end of the statement, so the text is on disk before the app
  // starts.
  std::ofstream(folder / "notes.png") << "not a picture\n";
  launch(Value((folder / GetParam().file).string()));

  onController(&ViewController::applySelectedWallpaper);
  EXPECT_EQ(pictures(), (Pictures{picturePath("dawn.png"), picturePath("slate.png")}));
  const auto lines = world().takeOutput();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) EXPECT_TRUE(line.starts_with(GetParam().expectedStart)) << line;

  onController(&ViewController::restoreOldWallpapers);
  EXPECT_EQ(pictures(), (Pictures{picturePath("dawn.png"), picturePath("slate.png")}));
  // The two error lines were taken above, so anything found here would come from the restore.
  EXPECT_TRUE(world().takeOutput().empty());
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Wallpaper, WallpaperUnshowable,
    ::testing::Values(
        UnshowableFile{"Missing", "missing.png",
                       "Error Domain=NSCocoaErrorDomain Code=4 \"The file \u201cmissing.png\u201d"},
        UnshowableFile{"NotAnImage", "notes.png",
                       "Error Domain=NSCocoaErrorDomain Code=259 \"The file \u201cnotes.png\u201d"},
        UnshowableFile{
            "AFolder", "folder.png",
            "Error Domain=NSCocoaErrorDomain Code=259 \"The file \u201cfolder.png\u201d"}),
    [](const auto& info) { return std::string(info.param.name); });

// The record holds dawn for screen 0 and slate for screen 1. Screen 1 is then replaced by a new
// screen showing meadow. Restoring sets dawn on the first, fails once for the detached screen, and
// leaves meadow on the newcomer rather than giving it slate.
TEST_F(WallpaperTest, TheRestoreFollowsTheRecordedScreensNotTheCurrentOnes) {
  launch(Value(picturePath("dusk.png")));
  onController(&ViewController::applySelectedWallpaper);
  ASSERT_TRUE(world().displays().removeScreen(1));
  world().displays().addScreen(1920, 1080, 1);
  // Drops earlier output, so the count below covers the restore alone.
  world().takeOutput();

  onController(&ViewController::restoreOldWallpapers);
  EXPECT_EQ(pictures(), (Pictures{picturePath("dawn.png"), picturePath("meadow.png")}));
  const auto lines = world().takeOutput();
  ASSERT_EQ(lines.size(), 1u) << "the detached screen's entry fails";
  EXPECT_TRUE(lines[0].starts_with("Error Domain=NSOSStatusErrorDomain Code=-50")) << lines[0];
}

TEST_F(WallpaperTest, PresentationModeShowsTheWallpaperAtOnceAndCoversItASecondLater) {
  // Uses launchWith directly because the desktop icons switch must be on too; the empty
  // description gives a world with one screen.
  launchWith(nlohmann::json::object(),
             {{kUserdefaultsToggleWallpaper, Value(true)},
              {kUserdefaultsToggleDesktopIcons, Value(true)},
              {"kUserdefaultsSelectedWallpaper", Value(picturePath("dusk.png"))}});

  const double start = world().now();
  world().act([&] {
    mainViewController()->togglePresentationMode();
    // Checked inside the same act call, right after the toggle returns, before the test lets any
    // time pass.
    EXPECT_EQ(pictures(), Pictures{picturePath("dusk.png")});
    EXPECT_TRUE(coverWindowsState(world()).empty()) << "the cover waits for the new picture";
  });
  // An unchanged clock shows that the second's delay is scheduled, not spent blocking the toggle.
  EXPECT_EQ(world().now(), start) << "the main thread goes on meanwhile";
  world().wait(1.0);
  const auto covers = coverWindowsState(world());
  ASSERT_EQ(covers.size(), 1u);
  // In pixels: a screen of 1440 × 900 points at scale 2.
  EXPECT_EQ(covers[0]["picture"], nlohmann::json({2880, 1800}));
  // A cover made before the wallpaper changed would carry dawn.png here.
  EXPECT_EQ(covers[0]["pictureFile"], picturePath("dusk.png"));

  // Leaving takes no wait: the old picture is back and the cover gone as soon as act returns.
  world().act([] { mainViewController()->togglePresentationMode(); });
  EXPECT_EQ(pictures(), Pictures{picturePath("dawn.png")});
  EXPECT_TRUE(coverWindowsState(world()).empty());
}

}  // namespace
