/*
 * Checks how Do Not Disturb is switched on and off on simulated Macs of different system versions.
 * Before macOS 12 the app writes the Notification Center's preferences and posts a distributed
 * notification; from 12.0 on it works the Focus menu by script. The tests look at the resulting
 * state and at the traces of both ways, so that they also notice when the wrong one was taken. The
 * version must be set before anything is switched, which launchOn does, and world.reboot gives a
 * loop's next round a Mac without earlier traces.
 */
#include "presentation/do_not_disturb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mute_microphone.h"
#include "common/globals.h"
#include "platform/cf_preferences.h"
#include "platform/foundation/defaults_store.h"
#include "platform/notification_center.h"
#include "platform/sim/cf_preferences_store.h"
#include "platform/sim/control_center.h"
#include "platform/sim/distributed_notifications.h"
#include "platform/sim/system_events_host.h"
#include "platform/sim/system_notification_center.h"
#include "platform/sim/system_version.h"
#include "platform/sim/world.h"
#include "platform/sim/world_state.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"
#include "tests/support/focus_menu_scripts.h"
#include "tests/support/mac_printers.h"

using namespace mac;

namespace {

// The values are kept for the current user on the current host. Looking them up under another user
// or host scope would find a different set.
const sim::PreferenceScope kNotificationCenterScope{
    "com.apple.notificationcenterui", kCFPreferencesCurrentUser, kCFPreferencesCurrentHost};
const sim::DistributedNotification kPreferencesChanged{
    "com.apple.notificationcenterui.dndprefs_changed", std::nullopt, std::nullopt, true};

using Events = std::vector<std::string>;
// A menu visit that changes the state has the click in the middle; one that finds the state as
// wanted only opens and closes the menu.
const Events kSwitchedThroughFocus{"open Focus", "click Do Not Disturb", "close Focus"};
const Events kLookedAtFocus{"open Focus", "close Focus"};

// The app running on a Mac with the given system version.
class DoNotDisturbTest : public ::testing::Test {
 protected:
  // Sets the version before the app starts and drops what the launch writes, so that later output
  // checks see only what the switching itself wrote.
  void launchOn(const std::string& os) {
    ASSERT_TRUE(world->systemVersion().set(os));
    world->launchApp();
    world->takeOutput();
  }

  void enable() {
    world->act([] { enableDoNotDisturb(); });
  }
  void disable() {
    world->act([] { disableDoNotDisturb(); });
  }

  bool doNotDisturb() { return world->systemNotificationCenter().doNotDisturb(); }
  Value::Dictionary notificationCenterPreferences() {
    return world->cfPreferences().values(kNotificationCenterScope);
  }
  // Refers to the live list, which keeps growing until the next reboot. A test that wants the
  // events of a single call has to remember the size before it.
  const Events& focusMenuEvents() { return world->controlCenter().menuEvents(); }
  const std::vector<sim::DistributedNotification>& posted() {
    return world->distributedNotifications().posted();
  }

  AppWorld world;
};

TEST_F(DoNotDisturbTest, PreferencesBeforeMacOS12AndTheFocusMenuFromThenOn) {
  struct Case {
    const char* os;
    bool focus;
  };
  // 11.7.10 and 12.0 lie on either side of the change, so a comparison that is off by one major
  // version, or that reads versions as text, is likely to show up here.
  for (const Case& test :
       {Case{"10.13", false}, Case{"11.7.10", false}, Case{"12.0", true}, Case{"14.2", true}}) {
    SCOPED_TRACE(test.os);
    world.reboot();
    launchOn(test.os);

    enable();
    EXPECT_TRUE(doNotDisturb());
    if (test.focus) {
      EXPECT_EQ(focusMenuEvents(), kSwitchedThroughFocus);
      EXPECT_TRUE(notificationCenterPreferences().empty());
      EXPECT_TRUE(posted().empty());
    } else {
      // Enabling writes the start and end of the schedule as floating-point values together with
      // the flag. The whole dictionary is compared, so an extra key would fail as well.
      EXPECT_EQ(
          notificationCenterPreferences(),
          (Value::Dictionary{
              {"dndStart", Value(0.0)}, {"dndEnd", Value(1440.0)}, {"doNotDisturb", Value(true)}}));
      EXPECT_EQ(posted(), std::vector{kPreferencesChanged});
      EXPECT_TRUE(focusMenuEvents().empty());
    }

    disable();
    EXPECT_FALSE(doNotDisturb());
    if (test.focus) {
      // The events of enable are still in the list, so after disable the full visit with its click
      // must be there twice, six entries in all.
      Events twice = kSwitchedThroughFocus;
      twice.insert(twice.end(), kSwitchedThroughFocus.begin(), kSwitchedThroughFocus.end());
      EXPECT_EQ(focusMenuEvents(), twice);
      EXPECT_TRUE(notificationCenterPreferences().empty());
    } else {
      // The schedule is removed, not rewritten.
      EXPECT_EQ(notificationCenterPreferences(),
                (Value::Dictionary{{"doNotDisturb", Value(false)}}));
      EXPECT_EQ(posted(), (std::vector{kPreferencesChanged, kPreferencesChanged}));
    }
    // Neither way may leave the menu open or write a line of output.
    EXPECT_FALSE(world->controlCenter().openMenu());
    EXPECT_TRUE(world->takeOutput().empty());
  }
}

TEST_F(DoNotDisturbTest, EnablingTwiceThroughTheFocusMenuClicksOnceAndClosesTheMenuEachTime) {
  launchOn("14.2");
  enable();
  enable();
  EXPECT_TRUE(doNotDisturb());
  // The second call finds the state already on and must not click, as a click would switch it off
  // again. That gives three events from the first call and two from the second.
  Events expected = kSwitchedThroughFocus;
  expected.insert(expected.end(), kLookedAtFocus.begin(), kLookedAtFocus.end());
  EXPECT_EQ(focusMenuEvents(), expected);
  EXPECT_FALSE(world->controlCenter().openMenu());
}

TEST_F(DoNotDisturbTest, DisablingWithoutEnablingTurnsItOffWhoeverTurnedItOn) {
  for (const char* os : {"11.7", "14.2"}) {
    for (bool onByUser : {false, true}) {
      SCOPED_TRACE(std::string(os) + (onByUser ? ", on by the user" : ", off"));
      world.reboot();
      launchOn(os);
      // Sets the state directly in the system, as a user would, without the app taking part.
      world->systemNotificationCenter().switchDoNotDisturb(onByUser);
      const std::size_t eventsBefore = focusMenuEvents().size();

      disable();
      EXPECT_FALSE(doNotDisturb());
      if (std::string(os) == "14.2") {
        // Cuts off what came before disable, so that only its own menu visit is compared: with a
        // click if the user had switched it on, without one if it was off.
        const Events events(focusMenuEvents().begin() + eventsBefore, focusMenuEvents().end());
        EXPECT_EQ(events, onByUser ? kSwitchedThroughFocus : kLookedAtFocus);
      } else {
        // The older way does not look at the state first: the flag is written as false in both
        // cases.
        EXPECT_EQ(notificationCenterPreferences(),
                  (Value::Dictionary{{"doNotDisturb", Value(false)}}));
      }
    }
  }
}

TEST_F(DoNotDisturbTest, TheSystemVersionIsAskedAtEachCall) {
  launchOn("14.2");
  enable();
  // Changes the version under the running app. Enabling went through the menu and disabling now
  // goes through the preferences, so a version remembered from the launch would fail the checks
  // below.
  ASSERT_TRUE(world->systemVersion().set("11.7"));
  disable();
  EXPECT_FALSE(doNotDisturb());
  EXPECT_EQ(focusMenuEvents(), kSwitchedThroughFocus);
  EXPECT_EQ(notificationCenterPreferences(), (Value::Dictionary{{"doNotDisturb", Value(false)}}));
  EXPECT_EQ(posted(), std::vector{kPreferencesChanged});
}

TEST_F(DoNotDisturbTest, WithoutAssistiveAccessTheErrorIsWrittenAndNothingChanges) {
  launchOn("14.2");
  world->systemEvents().setAssistiveAccess(false);
  enable();
  // The script's error dictionary is written out as one entry and the call returns normally. The
  // range refers to a place in the script's text, so changing the script can change these numbers.
  EXPECT_EQ(world->takeOutput(),
            std::vector<std::string>{
                "{\n"
                "    NSAppleScriptErrorAppName = \"System Events\";\n"
                "    NSAppleScriptErrorBriefMessage = \"Stagecurtain is not allowed assistive "
                "access.\";\n"
                "    NSAppleScriptErrorMessage = \"System Events got an error: Stagecurtain is "
                "not allowed assistive access.\";\n"
                "    NSAppleScriptErrorNumber = \"-1719\";\n"
                "    NSAppleScriptErrorRange = \"NSRange: {138, 31}\";\n"
                "}"});
  EXPECT_FALSE(doNotDisturb());
  EXPECT_TRUE(focusMenuEvents().empty());
  EXPECT_TRUE(notificationCenterPreferences().empty());
}

TEST_F(DoNotDisturbTest, BannersAreHeldBackWhileDoNotDisturbIsOn) {
  for (const char* os : {"11.7", "14.2"}) {
    SCOPED_TRACE(os);
    world.reboot();
    launchOn(os);
    enable();
    // The shortcut mutes at the first press and unmutes at the second. The first banner falls
    // while Do Not Disturb is on and is recorded as not shown; the second comes after disable and
    // is shown.
    world->act([] { onMuteMicShortcut(); });
    disable();
    world->act([] { onMuteMicShortcut(); });
    EXPECT_EQ(world->systemNotificationCenter().banners(),
              (std::vector<sim::Banner>{{"Mic muted", false}, {"Mic unmuted", true}}));
  }
}

TEST_F(DoNotDisturbTest, PresentationModeTurnsItOnAndOff) {
  // Stored before the launch, because the switches take their values when the popover's view
  // loads. Presentation mode applies only the effects whose switch is on.
  world->defaults().set("kUserdefaultsToggleDnd", Value(true));
  launchOn("14.2");
  const auto presentationMode = [this](bool on) {
    // Index 99 stands for the presentation mode switch. The view is loaded first so that the
    // controller has its switches when the notification arrives.
    world->act([on] {
      mainViewController()->view();
      NSNotificationCenter::defaultCenter()->postNotificationName(
          "toggle", nullptr, Value::Dictionary{{"isOn", Value(on)}, {"index", Value(99)}});
    });
  };
  presentationMode(true);
  EXPECT_TRUE(doNotDisturb());
  presentationMode(false);
  EXPECT_FALSE(doNotDisturb());
}

TEST_F(DoNotDisturbTest, TheWorldShowsTheSystemVersionDoNotDisturbAndTheBanners) {
  launchOn("11.7.0");
  enable();
  world->act([] { onMuteMicShortcut(); });
  // An unreadable version is turned down with false and the old one stays, as the state below
  // shows. That state gives 11.7.0 as "11.7", without the final zero.
  EXPECT_FALSE(world->systemVersion().set("eleven"));
  const nlohmann::json state = sim::worldState(world.world());
  EXPECT_EQ(state["os"], "11.7");
  EXPECT_EQ(state["dnd"], true);
  EXPECT_EQ(state["notifications"],
            nlohmann::json::parse(R"([{"text": "Mic muted", "shown": false}])"));
  EXPECT_EQ(state["audio"]["inputVolume"], 0);
  // In a world description, unlike in set, a bad version throws.
  EXPECT_THROW(AppWorld(nlohmann::json{{"os", "14.x"}}), std::invalid_argument);
}

TEST_F(DoNotDisturbTest, FocusMenuScriptsAreTheSystemsTextsByteForByte) {
  EXPECT_EQ(focusMenuScript(true), kEnableDoNotDisturb);
  EXPECT_EQ(focusMenuScript(false), kDisableDoNotDisturb);
  // The fixed length catches a change made to the app's script and to the expected text alike,
  // which the comparison alone would let through.
  EXPECT_EQ(focusMenuScript(true).size(), 551u);
}

}  // namespace
