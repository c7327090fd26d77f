/*
 * Clicks the switches of the popover and compares the log of what the app asked of the system with
 * the expected entries, in their order. The settings are stored before the launch and the view is
 * loaded before the first click. takeActivity empties the log, so a check covers what happened
 * since the log was last taken. wait moves the world's clock, which now reads, so the tests can
 * tell what a click does at once from what follows a second later.
 */
#include <gtest/gtest.h>

#include "common/globals.h"
#include "console/sim/cover_windows.h"
#include "controls/c_toggle_button.h"
#include "platform/foundation/defaults_store.h"
#include "platform/sim/mouse.h"
#include "platform/sim/shell_actions.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;
using sim::MouseButton;

namespace {

using Outlet = std::weak_ptr<CToggleButton> ViewController::*;
using Activity = std::vector<std::string>;

// Ends in a slash, so a file name can be appended as it is.
const std::string kPictures =
    std::string(STAGECURTAIN_BUNDLE_PATH) + "/Contents/Resources/desktop-pictures/";

// The app with every effect switch stored on and a presentation wallpaper chosen, its popover
// view loaded; the user clicks the switches.
class PresentationSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* key :
         {"kUserdefaultsToggleDesktopIcons", "kUserdefaultsToggleDnd",
          "kUserdefaultsToggleHideActiveApps", "kUserdefaultsToggleSpeakerOff",
          "kUserdefaultsToggleWallpaper", "kUserdefaultsToggleKeepDisplayAwake"}) {
      // Stored before the launch below, so the app starts with these values.
      world->defaults().set(key, Value(true));
    }
    world->defaults().set("kUserdefaultsSelectedWallpaper", Value(kPictures + "dusk.png"));
    world->launchApp();
    world->act([] { mainViewController()->view(); });
    // Drops what the launch itself did; a test starts with an empty log.
    world->takeActivity();
  }

  void click(Outlet outlet) {
    std::shared_ptr<CToggleButton> button;
    // The outlet is a weak_ptr, so lock gives a null button when its view does not exist. The
    // lookup runs inside act, in the app, while the click comes from outside, as a user's does.
    world->act([&] { button = (*mainViewController().*outlet).lock(); });
    sim::clickView(world.world(), button);
  }

  AppWorld world;
};

TEST_F(PresentationSequenceTest, OnAndOffRunTheEffectsInTheirOrder) {
  const double start = world->now();
  click(&ViewController::toggleButtonPresentationMode);
  const Activity apps = {"hide Safari", "hide Mail", "hide Keynote"};
  Activity expected = {"setDesktopImageURL " + kPictures + "dusk.png", "Do Not Disturb on"};
  expected.insert(expected.end(), apps.begin(), apps.end());
  // The mute stands between the two hiding passes, so the full list has ten entries: picture, Do
  // Not Disturb, three apps, mute, power assertion and three apps again.
  expected.push_back("mute MacBook Pro Speakers");
  // Keeping the display awake comes last.
  expected.push_back("power assertion PreventUserIdleDisplaySleep on");
  expected.insert(expected.end(), apps.begin(), apps.end());  // the second hiding pass
  EXPECT_EQ(world->takeActivity(), expected);
  EXPECT_DOUBLE_EQ(world->now(), start) << "nothing blocks the main thread";
  // The cover goes up last, one second later, once the new wallpaper shows.
  world->wait(0.999);
  // 0.999 and then 0.001 seconds close in on the moment from both sides: a cover that came early
  // would show here, one that came late would be missing from the next check.
  EXPECT_EQ(world->takeActivity(), Activity{});
  world->wait(0.001);
  const Activity cover = world->takeActivity();
  ASSERT_EQ(cover.size(), 1u) << testing::PrintToString(cover);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // window's number open.
  EXPECT_EQ(cover[0].rfind("orderBack window ", 0), 0u) << cover[0];

  click(&ViewController::toggleButtonPresentationMode);
  const Activity off = world->takeActivity();
  // Eight entries are the assertion, the cover and the six compared as one list below. Stopping
  // here on another count keeps the indexes and begin() + 2 in range.
  ASSERT_EQ(off.size(), 8u) << testing::PrintToString(off);
  EXPECT_EQ(off[0], "power assertion released");  // undone first
  EXPECT_EQ(off[1].rfind("orderOut window ", 0), 0u) << off[1];
  EXPECT_EQ(
      Activity(off.begin() + 2, off.end()),
      (Activity{"setDesktopImageURL " + kPictures + "dawn.png", "Do Not Disturb off",
                "unhide Safari", "unhide Mail", "unhide Keynote", "unmute MacBook Pro Speakers"}));
}

TEST_F(PresentationSequenceTest, AnEffectSwitchFollowsAtOnceOnlyWhilePresentationModeIsOn) {
  // With presentation mode off, the click changes the stored value and nothing in the system.
  click(&ViewController::toggleButtonTurnOffSpeaker);
  EXPECT_EQ(world->takeActivity(), Activity{});
  EXPECT_EQ(world->defaults().get("kUserdefaultsToggleSpeakerOff"), Value(false));
  // Stores the switch on again, so that turning presentation mode on mutes the speaker and the
  // next click has something to undo.
  click(&ViewController::toggleButtonTurnOffSpeaker);

  click(&ViewController::toggleButtonPresentationMode);
  world->takeActivity();
  click(&ViewController::toggleButtonTurnOffSpeaker);
  EXPECT_EQ(world->takeActivity(), Activity{"unmute MacBook Pro Speakers"});
  EXPECT_EQ(world->defaults().get("kUserdefaultsToggleSpeakerOff"), Value(false));

  // Off, presentation mode no longer undoes the speaker.
  click(&ViewController::toggleButtonPresentationMode);
  for (const std::string& entry : world->takeActivity()) {
    // "unmute" contains "mute", so one search rules out both entries.
    EXPECT_EQ(entry.find("mute"), std::string::npos) << entry;
  }
}

TEST_F(PresentationSequenceTest, TurningTheWallpaperOffRefreshesTheCoverOneSecondLater) {
  click(&ViewController::toggleButtonPresentationMode);
  // Lets the first cover go up, so that the click below meets a cover that is already there.
  world->wait(1.0);
  world->takeActivity();
  const double start = world->now();
  click(&ViewController::toggleButtonChangeWallpaper);
  EXPECT_EQ(world->takeActivity(), Activity{"setDesktopImageURL " + kPictures + "dawn.png"});
  EXPECT_EQ(world->defaults().get("kUserdefaultsToggleWallpaper"), Value(false));
  EXPECT_DOUBLE_EQ(world->now(), start);
  world->wait(1.0);
  EXPECT_EQ(world->takeActivity(), Activity{});  // the refresh only fills the cover again
  // The refresh leaves no entry in the log, so the picture the cover holds is what proves it ran.
  EXPECT_EQ(coverWindowsState(world.world())[0]["pictureFile"], kPictures + "dawn.png");
}

// While the cover waits its second for the new wallpaper, the app answers the user.
TEST_F(PresentationSequenceTest, TheStatusItemAnswersWhileTheCoverWaitsForTheWallpaper) {
  world->act([] { mainViewController()->togglePresentationMode(); });
  const double start = world->now();
  // 0.15 seconds into the wait, with 0.85 left: the two waits add up to the second after which the
  // cover must be there.
  world->wait(0.15);
  ASSERT_TRUE(sim::clickStatusItem(world.world(), MouseButton::Left));
  EXPECT_TRUE(sim::popoverShown(world.world()));
  // The clock has not moved, so showing the popover did not sit out the cover's delay.
  EXPECT_DOUBLE_EQ(world->now(), start + 0.15);
  EXPECT_TRUE(coverWindowsState(world.world()).empty());
  world->wait(0.85);
  EXPECT_EQ(coverWindowsState(world.world()).size(), 1u);
}

// The wallpaper turned off within that second: the cover still goes up a second after, with
// the picture put back.
TEST_F(PresentationSequenceTest, TheWallpaperOffWithinTheSecondLeavesTheCoverToCome) {
  click(&ViewController::toggleButtonPresentationMode);
  world->wait(0.5);
  click(&ViewController::toggleButtonChangeWallpaper);
  // The second counts anew from the wallpaper click at 0.5: nothing may be up at 1.499, although
  // the first click's second ended at 1.0, and the cover is due at 1.5.
  world->wait(0.999);
  EXPECT_TRUE(coverWindowsState(world.world()).empty());
  world->wait(0.001);
  const auto covers = coverWindowsState(world.world());
  ASSERT_EQ(covers.size(), 1u);
  EXPECT_EQ(covers[0]["pictureFile"], kPictures + "dawn.png");
}

// Turning presentation mode or the cover off within that second cancels the cover to come.
TEST_F(PresentationSequenceTest, TurnedOffWithinTheSecondTheCoverNeverGoesUp) {
  for (Outlet turnedOff : {&ViewController::toggleButtonPresentationMode,
                           &ViewController::toggleButtonHideDesktopIcons}) {
    click(&ViewController::toggleButtonPresentationMode);
    world->wait(0.5);
    click(turnedOff);
    // Reaches 2.5 seconds after the first click, well past the moment the cover would have gone
    // up.
    world->wait(2.0);
    EXPECT_TRUE(coverWindowsState(world.world()).empty());
    for (const std::string& entry : world->takeActivity()) {
      EXPECT_EQ(entry.rfind("orderBack window ", 0), std::string::npos) << entry;
    }
    // After the cover switch, presentation mode is still on and the switch is stored off.
    // Presentation mode goes off first, since a switch clicked while it is on takes effect at
    // once; then the switch is stored on again, which restores the state the loop began with.
    if (turnedOff != &ViewController::toggleButtonPresentationMode) {
      click(&ViewController::toggleButtonPresentationMode);
      click(turnedOff);
    }
    world->takeActivity();
  }
}

TEST_F(PresentationSequenceTest, OnlyTheCoverWithoutTheWallpaperGoesUpAtOnce) {
  world->defaults().set("kUserdefaultsToggleWallpaper", Value(false));
  // SetUp has already launched the app, so the changed setting is followed by a new launch, and
  // the view has to be loaded again before its button can be clicked.
  world.relaunch();
  world->act([] { mainViewController()->view(); });
  world->takeActivity();
  const double start = world->now();
  click(&ViewController::toggleButtonPresentationMode);
  const Activity on = world->takeActivity();
  // front() is undefined on an empty vector, so the test stops here if nothing was logged.
  ASSERT_FALSE(on.empty());
  EXPECT_EQ(on.front().rfind("orderBack window ", 0), 0u) << on.front();
  EXPECT_DOUBLE_EQ(world->now(), start);
}

}  // namespace
