/*
 * Checks how the popover's switches, the stored settings and the status icon keep in step. A
 * switch announces itself with a "toggle" notification carrying isOn and an index, and the
 * controller stores the value under that switch's key; index 99 is the master switch for
 * presentation mode, which is not stored. Stored values are read when the view loads, so a test
 * must fill the defaults before launch. Posting the notification does not flip the switch itself,
 * and the tests set it separately where that matters.
 */
#include <gtest/gtest.h>

#include "common/app_delegate.h"
#include "common/globals.h"
#include "controls/c_toggle_button.h"
#include "platform/foundation/defaults_store.h"
#include "platform/notification_center.h"
#include "platform/sim/alert.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

using Outlet = std::weak_ptr<CToggleButton> ViewController::*;

// A launched app whose popover view has loaded.
class PresentationControllerTest : public ::testing::Test {
 protected:
  void launch() {
    world->launchApp();
    world->act([] { mainViewController()->view(); });
  }

  // The outlet is a pointer to one of the controller's weak members, so one helper serves all
  // switches. The view has to be loaded, as the locked pointer is used without a check.
  bool isOn(Outlet outlet) {
    bool on = false;
    world->act([&] { on = (*mainViewController().*outlet).lock()->isOn(); });
    return on;
  }

  // With std::nullopt the notification goes out without any user info, which postToggle cannot do.
  void post(std::optional<Value::Dictionary> userInfo) {
    world->act([&] {
      NSNotificationCenter::defaultCenter()->postNotificationName("toggle", nullptr, userInfo);
    });
  }

  // What a click on a switch announces (the switch itself is not flipped here).
  void postToggle(std::int64_t index, bool isOn) {
    post(Value::Dictionary{{"isOn", Value(isOn)}, {"index", Value(index)}});
  }

  // Gives an empty string when the status button has no image, so a missing icon fails a
  // comparison instead of crashing.
  std::string statusImage() {
    std::string name;
    world->act([&] {
      if (auto image = appDelegate()->statusbutton->image()) name = image->name();
    });
    return name;
  }

  NSPopoverBehavior popoverBehavior() {
    NSPopoverBehavior behavior{};
    world->act([&] { behavior = appDelegate()->popover->behavior(); });
    return behavior;
  }

  AppWorld world;
};

// A stored value of another type is not converted: the text "yes" and the number 1 both leave
// their switch off.
TEST_F(PresentationControllerTest, RestoresOnlyBooleanSwitchValues) {
  world->defaults().set("kUserdefaultsToggleDnd", Value(true));
  world->defaults().set("kUserdefaultsToggleSpeakerOff", Value("yes"));
  world->defaults().set("kUserdefaultsToggleHideActiveApps", Value(1));
  launch();
  EXPECT_TRUE(isOn(&ViewController::toggleButtonDisableNotifications));
  EXPECT_FALSE(isOn(&ViewController::toggleButtonTurnOffSpeaker));
  EXPECT_FALSE(isOn(&ViewController::toggleButtonHideActiveApps));
  EXPECT_FALSE(isOn(&ViewController::toggleButtonPresentationMode));
}

TEST_F(PresentationControllerTest, StoresEachEffectSwitchUnderItsKey) {
  launch();
  const std::pair<std::int64_t, const char*> switches[] = {
      {11, "kUserdefaultsToggleDesktopIcons"},
      {22, "kUserdefaultsToggleDnd"},
      {33, "kUserdefaultsToggleHideActiveApps"},
      {44, "kUserdefaultsToggleSpeakerOff"}};
  // Both values are posted for each switch, which shows that off is stored as false and not by
  // removing the key.
  for (const auto& [tag, key] : switches) {
    postToggle(tag, true);
    EXPECT_EQ(world->defaults().get(key), Value(true)) << key;
    postToggle(tag, false);
    EXPECT_EQ(world->defaults().get(key), Value(false)) << key;
  }
  // Taken after the loop, so that the comparison covers the master switch alone. The whole store
  // is compared, since no particular key is expected for it.
  const auto before = world->defaults().all();
  postToggle(99, true);
  postToggle(99, false);
  EXPECT_EQ(world->defaults().all(), before);
}

TEST_F(PresentationControllerTest, IgnoresMalformedToggleNotifications) {
  launch();
  // In order: no user info, a missing isOn, a missing index, a number in place of the Boolean, a
  // text in place of the index, and an index that belongs to no switch. Each must leave the
  // settings untouched and bring up no alert.
  const std::optional<Value::Dictionary> malformed[] = {
      std::nullopt,
      Value::Dictionary{{"index", Value(22)}},
      Value::Dictionary{{"isOn", Value(true)}},
      Value::Dictionary{{"isOn", Value(1)}, {"index", Value(22)}},
      Value::Dictionary{{"isOn", Value(true)}, {"index", Value("22")}},
      Value::Dictionary{{"isOn", Value(true)}, {"index", Value(23)}},
  };
  const auto before = world->defaults().all();
  for (const auto& userInfo : malformed) post(userInfo);
  EXPECT_EQ(world->defaults().all(), before);
  EXPECT_TRUE(sim::shownAlerts(world.world()).empty());
}

TEST_F(PresentationControllerTest, RefusesTheWallpaperSwitchWithoutAChosenWallpaper) {
  for (bool presentationMode : {false, true}) {
    SCOPED_TRACE(presentationMode ? "presentation mode on" : "presentation mode off");
    world.reboot();
    world->defaults().set("kUserdefaultsToggleWallpaper", Value(false));
    launch();
    if (presentationMode) world->act([] { mainViewController()->togglePresentationMode(); });
    // Puts the switch in the position a click would leave it in. Without this the check that the
    // refusal turns it back off would pass trivially.
    world->act([] { mainViewController()->toggleButtonChangeWallpaper.lock()->setIsOn(true); });

    postToggle(55, true);
    const auto& alerts = sim::shownAlerts(world.world());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].alert->messageText(), "Please add a wallpaper in settings.");
    EXPECT_EQ(alerts[0].alert->buttons(), std::vector<std::string>{"OK"});
    EXPECT_EQ(alerts[0].alert->alertStyle(), NSAlertStyle::Warning);
    EXPECT_FALSE(alerts[0].sheet);
    // While the alert is up the popover must not close by itself when the user clicks outside it;
    // dismissing the alert makes it transient again.
    EXPECT_EQ(popoverBehavior(), NSPopoverBehavior::ApplicationDefined);

    ASSERT_TRUE(sim::pressAlertButton(world.world()));
    EXPECT_TRUE(sim::shownAlerts(world.world()).empty());
    EXPECT_EQ(popoverBehavior(), NSPopoverBehavior::Transient);
    EXPECT_FALSE(isOn(&ViewController::toggleButtonChangeWallpaper));
    // The refused value never reaches the settings, so the next launch does not bring the switch
    // back on.
    EXPECT_EQ(world->defaults().get("kUserdefaultsToggleWallpaper"), Value(false));
  }
}

TEST_F(PresentationControllerTest, AnEmptyWallpaperPathPassesTheCheck) {
  world->defaults().set("kUserdefaultsSelectedWallpaper", Value(""));
  launch();
  // A stored entry is enough for the check, whatever its text: no alert appears and the switch is
  // saved as on.
  postToggle(55, true);
  EXPECT_TRUE(sim::shownAlerts(world.world()).empty());
  EXPECT_EQ(world->defaults().get("kUserdefaultsToggleWallpaper"), Value(true));
}

TEST_F(PresentationControllerTest, TheMasterSwitchSetsTheStatusIconAndIsNeverStored) {
  world->defaults().set("kUserdefaultsToggleDnd", Value(true));
  launch();
  postToggle(99, true);
  EXPECT_EQ(statusImage(), "logo-active-small");
  postToggle(99, false);
  EXPECT_EQ(statusImage(), "logo-initial-small");

  world->act([] { mainViewController()->togglePresentationMode(); });
  EXPECT_TRUE(isOn(&ViewController::toggleButtonPresentationMode));
  // Presentation mode was on when the app quit, so finding it off afterwards shows that it is not
  // restored, while the stored effect switch is.
  world.relaunch();
  world->act([] { mainViewController()->view(); });
  EXPECT_FALSE(isOn(&ViewController::toggleButtonPresentationMode));
  EXPECT_TRUE(isOn(&ViewController::toggleButtonDisableNotifications));
}

TEST_F(PresentationControllerTest, TheToggleShortcutBeforeThePopoverLoadedLoadsItFirst) {
  world->defaults().set("kUserdefaultsToggleSpeakerOff", Value(true));
  // Starts the app without the launch helper, because that would load the view. The toggle must
  // load it by itself, and the stored speaker switch must be restored on the way.
  world->launchApp();
  world->act([] { mainViewController()->togglePresentationMode(); });
  EXPECT_TRUE(isOn(&ViewController::toggleButtonPresentationMode));
  EXPECT_TRUE(isOn(&ViewController::toggleButtonTurnOffSpeaker));
  EXPECT_EQ(statusImage(), "logo-active-small");
  world->act([] { mainViewController()->togglePresentationMode(); });
  EXPECT_FALSE(isOn(&ViewController::toggleButtonPresentationMode));
  EXPECT_EQ(statusImage(), "logo-initial-small");
}

}  // namespace
