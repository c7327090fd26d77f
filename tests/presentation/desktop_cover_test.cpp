/*
 * Runs the view controller's desktop cover in a simulated Mac and reads the result back as JSON
 * through coverWindowsState. A test launches the app with the hide-desktop-icons switch stored as
 * on, puts the cover up with doHideDesktopIcon, then changes screens, spaces or pictures and looks
 * at the covers again. A refresh comes from calling spaceChange directly, from the observers the
 * cover registers, or from a delayed call after a screen change. The world has its own clock, so
 * the tests move time on with wait, and a new desktop picture counts for a capture only after the
 * Dock's redraw delay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/settings_keys.h"
#include "console/sim/cover_windows.h"
#include "controls/c_toggle_button.h"
#include "platform/application.h"
#include "platform/foundation/defaults_store.h"
#include "platform/model/notification_center.h"
#include "platform/screen.h"
#include "platform/sim/app_activation.h"
#include "platform/sim/app_windows.h"
#include "platform/sim/displays.h"
#include "platform/sim/dock.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/world_state.h"
#include "platform/window_list.h"
#include "platform/workspace.h"
#include "presentation/view_controller.h"
#include "tests/support/presentation_world.h"

using namespace mac;

namespace {

// The frame is in points with its top or bottom edge at y = 0, so screens can only be laid out
// side by side. The picture is a bare file name; the folder is added here.
nlohmann::json screen(double x, double width, double height, double scale,
                      const std::string& picture) {
  return {{"frame", {x, 0, width, height}},
          {"scale", scale},
          {"desktopPicture", "desktop-pictures/" + picture}};
}

// Both screens are 1440 x 900 at scale 2 and the second starts where the first ends, at x = 1440.
// Their captures are therefore both 2880 x 1800 and cannot be told apart by size, which the tests
// on picture order rely on.
nlohmann::json twoScreens(const std::string& first, const std::string& second) {
  return {{"screens", {screen(0, 1440, 900, 2, first), screen(1440, 1440, 900, 2, second)}}};
}

// What a cover window shows: the pixel size and the file of its picture, or nothing.
struct Shown {
  // Empty means that the cover has no picture at all; otherwise it holds exactly width and height,
  // as PrintTo reads both.
  std::optional<std::vector<double>> size;
  // Can be empty although there is a size, when the world reports a picture without a file.
  // PrintTo then writes "?".
  std::optional<std::string> file;
  bool operator==(const Shown&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages,
// also for the elements of a vector of Shown.
void PrintTo(const Shown& shown, std::ostream* out) {
  if (!shown.size) {
    *out << "default background";
    return;
  }
  *out << (*shown.size)[0] << "x" << (*shown.size)[1] << " of " << shown.file.value_or("?");
}

// Takes pixels, not points: a 1440 x 900 screen at scale 2 is expected as picture(2880, 1800,
// ...). The name goes through picturePath because the covers report the resolved file, while world
// descriptions use the relative one.
Shown picture(double width, double height, const std::string& name) {
  return {std::vector<double>{width, height}, picturePath(name)};
}
const Shown kDefaultBackground{};

// The app with the hide-desktop-icons switch on, its popover's view loaded.
class DesktopCoverTest : public PresentationWorldTest {
 protected:
  // An empty description gives the world's default, which the tests below rely on: one screen
  // whose cover shows dawn.png at 2880 x 1800.
  void launch(nlohmann::json description) {
    launchWith(std::move(description), {{kUserdefaultsToggleDesktopIcons, Value(true)}});
  }

  nlohmann::json covers() { return coverWindowsState(world()); }

  // Keeps the order of the cover windows, so position 0 is the first screen's cover. The state is
  // read anew at each call, hence a test can call this before and after a change.
  std::vector<Shown> shownPictures() {
    std::vector<Shown> shown;
    for (const auto& cover : covers()) {
      if (cover["picture"].is_null()) {
        shown.push_back(kDefaultBackground);
      } else {
        const auto& file = cover["pictureFile"];
        shown.push_back({cover["picture"].get<std::vector<double>>(),
                         file.is_null() ? std::nullopt : std::optional(file.get<std::string>())});
      }
    }
    return shown;
  }

  // Counts how often the main view controller is registered for a notification. The centre has to
  // be chosen because space changes are announced on the workspace's own centre and screen changes
  // on the default one; asking the wrong one would give 0.
  int observations(bool workspaceCenter, const char* name) {
    int count = 0;
    world().act([&] {
      auto center = workspaceCenter ? NSWorkspace::sharedWorkspace()->notificationCenter()
                                    : NSNotificationCenter::defaultCenter();
      count = model::observationCount(*center, mainViewController().get(), name);
    });
    return count;
  }
};

// One world and the pictures expected on its covers, one entry per screen in screen order. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct CaptureCase {
  const char* name;
  nlohmann::json world;
  std::vector<Shown> expected;
};

void PrintTo(const CaptureCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class CoverPictures : public DesktopCoverTest, public ::testing::WithParamInterface<CaptureCase> {};

// The covers must match the screens one to one and in the same order. The comparison with the
// world's own screen frames also holds for cases with several screens of different sizes.
TEST_P(CoverPictures, EachScreenTakesTheFirstCaptureOfItsExpectedSize) {
  launch(GetParam().world);
  onController(&ViewController::doHideDesktopIcon);

  EXPECT_EQ(shownPictures(), GetParam().expected);
  const auto screens = sim::worldState(world())["screens"];
  const auto windows = covers();
  // Must stop the test on a mismatch, since the loop uses the same index for both lists.
  ASSERT_EQ(windows.size(), screens.size());
  for (std::size_t index = 0; index < windows.size(); ++index) {
    EXPECT_EQ(windows[index]["frame"], screens[index]["frame"]) << "cover " << index;
    EXPECT_EQ(windows[index]["level"], -20);
    EXPECT_EQ(windows[index]["onScreen"], true);
  }
}

// Windows of the screen's size in front of the desktop that are not the Dock's desktop pictures.
const nlohmann::json kDecoyWindows = {
    {{"owner", "Finder"},
     {"name", "Desktop Picture - decoy"},
     {"frame", {0, 0, 1440, 900}},
     {"picture", "desktop-pictures/dusk.png"}},
    {{"owner", "Dock"},
     {"name", "Dock"},
     {"frame", {0, 0, 1440, 900}},
     {"picture", "desktop-pictures/dusk.png"}},
};

// The scale 3 case shows the matching rule best. The first screen is looked up at 1440 x 900, not
// at 4320 x 2700, so its own capture does not fit and it takes dusk.png from the second screen,
// whose scale is 1. A capture serves one screen only, so the second finds none left and keeps the
// default background. In the last case a failed capture likewise leaves its own screen bare
// without disturbing the other one.
INSTANTIATE_TEST_SUITE_P(
    DesktopCover, CoverPictures,
    ::testing::Values(CaptureCase{"ScaleTwoDoublesTheSize",
                                  {{"screens", {screen(0, 1440, 900, 2, "dawn.png")}}},
                                  {picture(2880, 1800, "dawn.png")}},
                      CaptureCase{"ScaleOneKeepsTheSize",
                                  {{"screens", {screen(0, 1920, 1080, 1, "dawn.png")}}},
                                  {picture(1920, 1080, "dawn.png")}},
                      CaptureCase{"OtherScalesAreMatchedAtTheirSizeInPoints",
                                  {{"screens",
                                    {screen(0, 1440, 900, 3, "dawn.png"),
                                     screen(1440, 1440, 900, 1, "dusk.png")}}},
                                  {picture(1440, 900, "dusk.png"), kDefaultBackground}},
                      CaptureCase{"OnlyTheDocksDesktopPictureWindowsCount",
                                  {{"screens", {screen(0, 1440, 900, 1, "dawn.png")}},
                                   {"windows", kDecoyWindows}},
                                  {picture(1440, 900, "dawn.png")}},
                      CaptureCase{"NoWindowListLeavesTheDefaultBackground",
                                  {{"screens", {screen(0, 1440, 900, 2, "dawn.png")}},
                                   {"windowListAvailable", false}},
                                  {kDefaultBackground}},
                      CaptureCase{"AFailingCaptureGivesNoPicture",
                                  {{"screens",
                                    {{{"frame", {0, 0, 1440, 900}},
                                      {"scale", 2},
                                      {"desktopPicture", "desktop-pictures/dawn.png"},
                                      {"captureFails", true}},
                                     screen(1440, 1920, 1080, 1, "dusk.png")}}},
                                  {kDefaultBackground, picture(1920, 1080, "dusk.png")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopCoverTest, ScreensOfEqualSizeTakeThePicturesInWindowListOrder) {
  nlohmann::json description = twoScreens("dawn.png", "dusk.png");
  // An ordinary window is needed for the owner list below to show that the covers lie behind such
  // windows.
  description["windows"] = {
      {{"owner", "Safari"}, {"name", "Start Page"}, {"frame", {0, 0, 800, 600}}}};
  launch(description);
  onController(&ViewController::doHideDesktopIcon);
  EXPECT_EQ(shownPictures(),
            (std::vector<Shown>{picture(2880, 1800, "dawn.png"), picture(2880, 1800, "dusk.png")}));

  // The covers lie above the desktop and below the ordinary windows.
  std::vector<std::string> owners;
  // The list runs from front to back. Each owner but Safari appears twice, once per screen, and
  // the app's two windows must come between Safari and the Finder's.
  world().act([&] {
    const auto list = CGWindowListCopyWindowInfo(kCGWindowListOptionOnScreenOnly, kCGNullWindowID);
    for (const Value& info : list.value()) {
      owners.push_back(*info.asDictionary()->at("kCGWindowOwnerName").asString());
    }
  });
  EXPECT_EQ(owners, (std::vector<std::string>{"Safari", "Stagecurtain", "Stagecurtain", "Finder",
                                              "Finder", "Dock", "Dock"}));

  // The second screen's desktop picture window comes to the front of its level.
  auto& server = world().displays().windowServer();
  auto secondScreen = server.screens()[1];
  // Puts dusk.png ahead of dawn.png in the window list. Since both captures are 2880 x 1800, only
  // this order decides who gets which, and the next refresh swaps the two pictures on the covers.
  world().act([&] {
    server.orderFront(world().displays().dock().desktopOf(secondScreen.get())->pictureWindow);
  });
  onController(&ViewController::spaceChange);
  EXPECT_EQ(shownPictures(),
            (std::vector<Shown>{picture(2880, 1800, "dusk.png"), picture(2880, 1800, "dawn.png")}));
}

TEST_F(DesktopCoverTest, ASpaceChangeRefreshesOnlyWhileTheSwitchIsOn) {
  launch(nlohmann::json::object());
  onController(&ViewController::doHideDesktopIcon);
  // The call returns an error object, so nullptr means that the picture was set.
  ASSERT_EQ(world().displays().setDesktopPictureAsUser(0, "desktop-pictures/dusk.png"), nullptr);

  // Flips the switch alone, without the notification that a click would send. The cover therefore
  // stays up, and only the check made during a refresh sees the new value.
  world().act([] { mainViewController()->toggleButtonHideDesktopIcons.lock()->setIsOn(false); });
  world().displays().nextSpace();
  onController(&ViewController::spaceChange);
  EXPECT_EQ(shownPictures(), std::vector<Shown>{picture(2880, 1800, "dawn.png")});
  EXPECT_EQ(covers()[0]["onScreen"], true) << "the cover is on every space";

  // From here on spaceChange is not called by hand: nextSpace announces the change itself, and the
  // observer registered with the cover does the refresh.
  world().act([] { mainViewController()->toggleButtonHideDesktopIcons.lock()->setIsOn(true); });
  world().displays().nextSpace();
  EXPECT_EQ(shownPictures(), std::vector<Shown>{picture(2880, 1800, "dusk.png")});
}

// The Dock takes a moment to show a newly set desktop picture: captured at once, the desktop
// still shows the picture before.
TEST_F(DesktopCoverTest, ACaptureRightAfterANewDesktopPictureShowsTheOldOne) {
  launch(nlohmann::json::object());
  // Setting the picture and putting up the cover share one act, so that no simulated time passes
  // between them and the capture falls before the Dock's redraw.
  world().act([] {
    auto workspace = NSWorkspace::sharedWorkspace();
    const auto screen = NSScreen::screens().front();
    EXPECT_EQ(
        workspace->setDesktopImageURL(NSURL::fileURLWithPath(picturePath("dusk.png")), screen, {}),
        nullptr);
    mainViewController()->doHideDesktopIcon();
  });
  EXPECT_EQ(shownPictures(), std::vector<Shown>{picture(2880, 1800, "dawn.png")});
  // The workspace already reports the new picture while the capture still shows the old one, so
  // the reported file is no sign that a capture is up to date.
  EXPECT_EQ(sim::worldState(world())["screens"][0]["desktopPicture"], picturePath("dusk.png"));
  world().wait(sim::Dock::kRedrawDelay);
  // Waiting alone does not renew the cover; it takes a refresh after the redraw delay.
  onController(&ViewController::spaceChange);
  EXPECT_EQ(shownPictures(), std::vector<Shown>{picture(2880, 1800, "dusk.png")});
}

// Each space has its own desktop picture: switching spaces changes what the screen shows, and
// the cover follows.
TEST_F(DesktopCoverTest, ASpaceWithAnotherPictureGetsItOnTheCover) {
  launch(nlohmann::json::object());
  // The picture is set while the other space is showing and so belongs to that space. The wait
  // lets the Dock draw it before the switch back, where the check confirms that the first space
  // still has dawn.png.
  world().displays().nextSpace();
  ASSERT_EQ(world().displays().setDesktopPictureAsUser(0, "desktop-pictures/dusk.png"), nullptr);
  world().wait(sim::Dock::kRedrawDelay);
  world().displays().nextSpace();
  EXPECT_EQ(sim::worldState(world())["screens"][0]["desktopPicture"], picturePath("dawn.png"));

  onController(&ViewController::doHideDesktopIcon);
  EXPECT_EQ(shownPictures(), std::vector<Shown>{picture(2880, 1800, "dawn.png")});
  // The cover was made on the space with dawn.png; its observer reacts to this switch and captures
  // the other space's picture.
  world().displays().nextSpace();
  EXPECT_EQ(shownPictures(), std::vector<Shown>{picture(2880, 1800, "dusk.png")});
}

// The cover is there at once and stays whatever befalls the app: another app is activated,
// the app is hidden, it quits. It keeps out of the Windows menu and of the saved windows.
TEST_F(DesktopCoverTest, TheCoverStaysThroughDeactivationHidingAndQuitting) {
  launch(twoScreens("dawn.png", "dusk.png"));
  // The app has to be active first, or activating Safari below would not deactivate it.
  world().act([] { NSApplication::sharedApplication()->activateIgnoringOtherApps(true); });
  onController(&ViewController::doHideDesktopIcon);
  // Asks for the state at each call, so the same lambda serves before and after every change.
  const auto onScreen = [this] {
    std::vector<bool> shown;
    for (const auto& cover : covers()) shown.push_back(cover["onScreen"]);
    return shown;
  };
  ASSERT_EQ(onScreen(), (std::vector<bool>{true, true}));
  EXPECT_TRUE(sim::windowsMenuTitles(world()).empty());

  ASSERT_TRUE(sim::activateOtherApplication(world(), "Safari"));
  EXPECT_FALSE(sim::appIsActive(world()));
  EXPECT_EQ(onScreen(), (std::vector<bool>{true, true}));
  sim::hideApp(world());
  EXPECT_TRUE(sim::appIsHidden(world()));
  EXPECT_EQ(onScreen(), (std::vector<bool>{true, true}));

  relaunch();
  EXPECT_TRUE(world().savedWindows().empty());

  // Taken down, it goes at once, without fading.
  world().act([] { mainViewController()->view(); });
  onController(&ViewController::doHideDesktopIcon);
  // Throws away what was recorded so far, so that the loop sees only what taking the cover down
  // does. The rfind with position 0 is a test for the prefix: an entry other than an orderOut,
  // such as a step of a fade, fails it.
  world().takeActivity();
  onController(&ViewController::doShowDesktopIcon);
  for (const std::string& entry : world().takeActivity()) {
    EXPECT_EQ(entry.rfind("orderOut window ", 0), 0u) << entry;
  }
}

TEST_F(DesktopCoverTest, AMovedWindowGoesBackWithoutAnimationWhenItGetsItsPicture) {
  nlohmann::json description = twoScreens("dawn.png", "dusk.png");
  // Leaves one usable capture for two covers: the first gets it and the second goes without, which
  // gives both outcomes in a single refresh.
  description["screens"][1]["captureFails"] = true;
  launch(description);
  onController(&ViewController::doHideDesktopIcon);
  const NSRect elsewhere = NSMakeRect(100, 100, 800, 600);
  world().act([&] {
    for (const auto& window : mainViewController()->transWindow) {
      // Moves the covers off their screens without animation, so the time compared below is not
      // touched by the set-up.
      window->setFrame(elsewhere, false, false);
    }
  });

  // The simulated clock stands still during plain calls, and an animated setFrame would move it
  // on. Equal times before and after thus prove that the window jumped back.
  const double before = world().now();
  onController(&ViewController::spaceChange);
  EXPECT_EQ(world().now(), before) << "an animated move keeps the main thread busy";
  EXPECT_EQ(covers()[0]["frame"], nlohmann::json({0, 0, 1440, 900}));
  EXPECT_EQ(covers()[1]["frame"], nlohmann::json({100, 100, 800, 600}))
      << "a window without a picture stays where it is";
}

// The screens are added at 0, 0.3 and 0.6 seconds, and each one puts off the pending refresh. It
// is due at 1.6: after the wait of 0.9 the time is 1.5 and nothing has changed, and the further
// 0.1 brings it.
TEST_F(DesktopCoverTest, ABurstOfScreenChangesEndsInOneRefreshASecondAfterTheLast) {
  launch(nlohmann::json::object());
  onController(&ViewController::doHideDesktopIcon);
  // A refresh shows itself on the first screen through its new picture.
  ASSERT_EQ(world().displays().setDesktopPictureAsUser(0, "desktop-pictures/dusk.png"), nullptr);

  for (int change = 0; change < 3; ++change) {
    if (change > 0) world().wait(0.3);
    world().displays().addScreen(1920, 1080, 1);
    // One screen was there from the start, so after the first addition, with change at 0, there
    // are 2 covers. The window comes at once; only its picture waits for the refresh.
    ASSERT_EQ(covers().size(), static_cast<std::size_t>(change + 2)) << "a window at once";
    EXPECT_EQ(covers().back()["onScreen"], true);
  }
  // Each screen change makes the app write the same three lines, so three changes give nine. They
  // come at once for each notification and are not merged like the refresh.
  EXPECT_EQ(world().takeOutput(),
            (std::vector<std::string>{"nil", "userInfo", "userinfo *****", "nil", "userInfo",
                                      "userinfo *****", "nil", "userInfo", "userinfo *****"}));

  world().wait(0.9);
  EXPECT_EQ(shownPictures(),
            (std::vector<Shown>{picture(2880, 1800, "dawn.png"), kDefaultBackground,
                                kDefaultBackground, kDefaultBackground}));
  world().wait(0.1);
  // The added screens show slate.png at 1920 x 1080, so the single refresh has served all four
  // covers, the old one included.
  EXPECT_EQ(
      shownPictures(),
      (std::vector<Shown>{picture(2880, 1800, "dusk.png"), picture(1920, 1080, "slate.png"),
                          picture(1920, 1080, "slate.png"), picture(1920, 1080, "slate.png")}));
}

TEST_F(DesktopCoverTest, ARemovedScreenKeepsItsWindowUnrefreshed) {
  launch(twoScreens("dawn.png", "dusk.png"));
  onController(&ViewController::doHideDesktopIcon);
  ASSERT_TRUE(world().displays().removeScreen(1));
  // Long enough for the refresh that the screen change has scheduled, one second after it.
  world().wait(1.0);

  const auto windows = covers();
  ASSERT_EQ(windows.size(), 2u);
  // The window outlives its screen and keeps its last picture, as the refresh goes by the screens
  // that are left.
  EXPECT_TRUE(windows[1]["screen"].is_null());
  EXPECT_EQ(shownPictures(),
            (std::vector<Shown>{picture(2880, 1800, "dawn.png"), picture(2880, 1800, "dusk.png")}));
}

TEST_F(DesktopCoverTest, ARefreshAfterTheCoverCameDownTouchesNoWindow) {
  launch(nlohmann::json::object());
  onController(&ViewController::doHideDesktopIcon);
  world().displays().addScreen(1920, 1080, 1);
  // Takes the cover down within the second before the refresh is due, which leaves that refresh
  // pending.
  onController(&ViewController::doShowDesktopIcon);
  world().wait(1.0);  // the pending refresh finds two screens and no window
  EXPECT_TRUE(covers().empty());
}

TEST_F(DesktopCoverTest, EachCoverAddsItsWindowsAndObserversUntilTheCoverComesDown) {
  launch(twoScreens("dawn.png", "dusk.png"));
  onController(&ViewController::doHideDesktopIcon);
  EXPECT_EQ(covers().size(), 2u);
  EXPECT_EQ(observations(true, NSWorkspaceActiveSpaceDidChangeNotification), 1);
  EXPECT_EQ(observations(false, NSApplicationDidChangeScreenParametersNotification), 1);

  // A second call does not replace the first cover but adds to it, so windows and registrations
  // double. One doShowDesktopIcon then clears both sets, which keeps a later space change from
  // reaching a cover that is gone.
  onController(&ViewController::doHideDesktopIcon);
  EXPECT_EQ(covers().size(), 4u);
  EXPECT_EQ(observations(true, NSWorkspaceActiveSpaceDidChangeNotification), 2);
  EXPECT_EQ(observations(false, NSApplicationDidChangeScreenParametersNotification), 2);

  onController(&ViewController::doShowDesktopIcon);
  EXPECT_TRUE(covers().empty());
  EXPECT_EQ(observations(true, NSWorkspaceActiveSpaceDidChangeNotification), 0);
  EXPECT_EQ(observations(false, NSApplicationDidChangeScreenParametersNotification), 0);
}

}  // namespace
