/*
 * Mirrors and shares the screens of a simulated two-display world and checks whether the app turns
 * presentation mode on or off, which cause it gives and which banners it posts. A test calls
 * launch first, because the preference has to be stored before the app starts. The helpers that
 * change the displays then let a second pass, so the app has looked again by the time cause or
 * takeNotifications is read. Do Not Disturb, the one effect stored on, shows that the mode really
 * acts on the system.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/globals.h"
#include "controls/c_toggle_button.h"
#include "platform/foundation/defaults_store.h"
#include "platform/sim/displays.h"
#include "platform/sim/mouse.h"
#include "platform/sim/system_notification_center.h"
#include "presentation/presentation_trigger.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

using Texts = std::vector<std::string>;
// Two screens, because mirror(0, 1) below needs both indexes.
const nlohmann::json kTwoScreens = nlohmann::json::parse(
    R"({"screens": [{"size": [1440, 900], "scale": 2}, {"size": [1920, 1080], "scale": 1}]})");

// Two displays, the app launched with Do Not Disturb as its one effect and the preference as
// given; one second passes after each change of the world, as the app looks once a second.
class PresentationTriggerTest : public ::testing::Test {
 protected:
  explicit PresentationTriggerTest() : world(kTwoScreens) {}

  void launch(bool startOnMirrorOrShare) {
    world->defaults().set("kUserdefaultsToggleDnd", Value(true));
    world->defaults().set("kUserdefaultsStartOnMirrorOrShare", Value(startOnMirrorOrShare));
    world->launchApp();
    // Gives the app a look at the displays before a test changes them.
    world->wait(1);
  }

  void mirror() {
    // A result other than nullopt is reported, but the test goes on, as this is an EXPECT.
    EXPECT_EQ(world->displays().mirror(0, 1), std::nullopt);
    world->wait(1);
  }
  void unmirror() {
    world->displays().unmirror();
    world->wait(1);
  }
  void share(bool on) {
    world->displays().setScreenShared(on);
    world->wait(1);
  }

  void clickPresentation() {
    std::shared_ptr<CToggleButton> button;
    world->act([&] { button = mainViewController()->toggleButtonPresentationMode.lock(); });
    sim::clickView(world.world(), button);
  }

  // Whether presentation mode is on, and why.
  std::optional<PresentationCause> cause() {
    // Stays empty when presentation mode is off, so comparing with nullopt is the test for off.
    std::optional<PresentationCause> found;
    world->act([&] { found = mainViewController()->presentationCause; });
    return found;
  }
  bool doNotDisturb() { return world->systemNotificationCenter().doNotDisturb(); }

  // The banners posted since the last call; one that Do Not Disturb held back is marked so.
  Texts takeNotifications() {
    Texts texts;
    const auto banners = world->systemNotificationCenter().bannersState();
    // bannersState gives the earlier banners too, so the loop starts after those already taken.
    // With "on" taken, notificationsSeen is 1, and once "off" is posted only index 1 is read.
    for (std::size_t i = notificationsSeen; i < banners.size(); ++i) {
      texts.push_back(banners[i]["text"].get<std::string>() +
                      (banners[i]["shown"] == true ? "" : " (held back)"));
    }
    notificationsSeen = banners.size();
    return texts;
  }

  AppWorld world;
  std::size_t notificationsSeen = 0;
};

TEST_F(PresentationTriggerTest, MirroringStartsAndEndsPresentationModeAndSaysSo) {
  launch(true);
  mirror();
  EXPECT_EQ(cause(), PresentationCause::mirrored);
  EXPECT_TRUE(doNotDisturb());
  // Do Not Disturb is on by now, yet the text lacks " (held back)": the banner must be shown even
  // though the mode it announces silences others.
  EXPECT_EQ(takeNotifications(), Texts{"Presentation mode on: the screen is mirrored"});
  unmirror();
  EXPECT_EQ(cause(), std::nullopt);
  EXPECT_FALSE(doNotDisturb());
  EXPECT_EQ(takeNotifications(), Texts{"Presentation mode off: the screen is no longer mirrored"});
}

TEST_F(PresentationTriggerTest, SharingDoesTooAndTheLastCauseToEndTurnsItOff) {
  launch(true);
  share(true);
  EXPECT_EQ(cause(), PresentationCause::shared);
  mirror();
  // Mirroring that begins during sharing takes over as the cause, and sharing becomes the cause
  // again when it ends.
  EXPECT_EQ(cause(), PresentationCause::mirrored);
  unmirror();  // still shared
  EXPECT_EQ(cause(), PresentationCause::shared);
  share(false);
  EXPECT_EQ(cause(), std::nullopt);
  // Two banners for four changes: passing from one cause to the other posts nothing, and the last
  // one names the cause that ended last.
  EXPECT_EQ(takeNotifications(), (Texts{"Presentation mode on: the screen is shared",
                                        "Presentation mode off: the screen is no longer shared"}));
}

TEST_F(PresentationTriggerTest, APresentationTheUserStartedStaysOn) {
  launch(true);
  clickPresentation();
  mirror();
  unmirror();
  // Mirroring neither replaces the user as the cause nor, when it ends, turns the mode off.
  EXPECT_EQ(cause(), PresentationCause::user);
  EXPECT_TRUE(doNotDisturb());
  EXPECT_EQ(takeNotifications(), Texts{});
}

TEST_F(PresentationTriggerTest, TurnedOffByHandItStaysOffUntilTheNextMirroring) {
  launch(true);
  mirror();
  clickPresentation();
  // Time for several more looks while the screen is still mirrored; a mirroring the user has
  // dismissed must not start the mode again.
  world->wait(5);
  EXPECT_EQ(cause(), std::nullopt);
  unmirror();
  mirror();
  EXPECT_EQ(cause(), PresentationCause::mirrored);
}

TEST_F(PresentationTriggerTest, WithoutThePreferenceNothingStarts) {
  launch(false);
  mirror();
  share(true);
  EXPECT_EQ(cause(), std::nullopt);
  EXPECT_EQ(takeNotifications(), Texts{});
}

TEST(PresentationTriggerText, SaysWhatHappened) {
  // Calls the function directly, with no world or app. The flag picks on or off, and off turns
  // "is" into "is no longer".
  EXPECT_EQ(presentationTriggerText(true, PresentationCause::mirrored),
            "Presentation mode on: the screen is mirrored");
  EXPECT_EQ(presentationTriggerText(false, PresentationCause::shared),
            "Presentation mode off: the screen is no longer shared");
}

}  // namespace
