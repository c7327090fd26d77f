#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "controls/c_toggle_button.h"
#include "platform/foundation/defaults_store.h"
#include "platform/sim/mouse.h"
#include "platform/sim/power_management.h"
#include "presentation/keep_display_awake.h"
#include "presentation/presentation_record.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

constexpr double kHour = 3600;
constexpr const char* kKey = "kUserdefaultsToggleKeepDisplayAwake";

// The app launched on the stored settings, its popover's view loaded.
void launch(AppWorld& world) {
  world->launchApp();
  world->act([] { mainViewController()->view(); });
}

void click(AppWorld& world, std::weak_ptr<CToggleButton> ViewController::*outlet) {
  std::shared_ptr<CToggleButton> button;
  world->act([&] { button = (*mainViewController().*outlet).lock(); });
  sim::clickView(world.world(), button);
}

bool displayAsleep(AppWorld& world) {
  return world->power().displayAsleep(world->now());
}

TEST(KeepDisplayAwake, TheDisplayStaysOnThroughAnHourOfIdleOnlyWithTheEffect) {
  for (const bool awake : {true, false}) {
    AppWorld world;
    world->defaults().set(kKey, Value(awake));
    launch(world);
    click(world, &ViewController::toggleButtonPresentationMode);
    world->wait(kHour);
    EXPECT_EQ(displayAsleep(world), !awake) << "effect " << awake;
    const auto assertions = world->power().state(world->now())["assertions"];
    ASSERT_EQ(assertions.size(), awake ? 1u : 0u);
    if (awake) {
      EXPECT_EQ(assertions[0]["name"], kDisplayAwakeAssertionName);
    }

    // Off, the display sleeps again once the user has been idle for the display-sleep time.
    click(world, &ViewController::toggleButtonPresentationMode);
    EXPECT_TRUE(world->power().state(world->now())["assertions"].empty());
    world->wait(sim::PowerManagement::kDefaultDisplaySleepAfter - 1);
    EXPECT_FALSE(displayAsleep(world));
    world->wait(1);
    EXPECT_TRUE(displayAsleep(world));
  }
}

TEST(KeepDisplayAwake, TheSwitchFollowsAtOnceWhilePresentingAndIsStoredOffByDefault) {
  AppWorld world;
  launch(world);
  EXPECT_EQ(world->defaults().get(kKey), std::nullopt);
  click(world, &ViewController::toggleButtonPresentationMode);
  click(world, &ViewController::toggleButtonKeepDisplayAwake);
  EXPECT_EQ(world->defaults().get(kKey), Value(true));
  EXPECT_TRUE(world->power().preventsIdleDisplaySleep());
  click(world, &ViewController::toggleButtonKeepDisplayAwake);
  EXPECT_EQ(world->defaults().get(kKey), Value(false));
  EXPECT_FALSE(world->power().preventsIdleDisplaySleep());
}

TEST(KeepDisplayAwake, QuittingTheAppLetsTheDisplaySleepAgain) {
  AppWorld world;
  world->defaults().set(kKey, Value(true));
  launch(world);
  click(world, &ViewController::toggleButtonPresentationMode);
  world.relaunch();
  EXPECT_FALSE(world->power().preventsIdleDisplaySleep());
  // The relaunched app starts with presentation mode off and its switch as stored.
  world->act([] { mainViewController()->view(); });
  bool switchOn = false;
  world->act([&] { switchOn = mainViewController()->toggleButtonKeepDisplayAwake.lock()->isOn(); });
  EXPECT_TRUE(switchOn);
}

// Killed while on: the system lets go of the assertion with the process, and the next launch
// says so in its one line.
TEST(KeepDisplayAwake, ACrashWhileOnLeavesNoAssertionAndTheDisplaySleeps) {
  AppWorld world;
  world->defaults().set(kKey, Value(true));
  launch(world);
  click(world, &ViewController::toggleButtonPresentationMode);
  world->crashApp();
  EXPECT_FALSE(world->power().preventsIdleDisplaySleep());

  world->takeOutput();
  launch(world);
  std::vector<std::string> told;
  for (const std::string& line : world->takeOutput()) {
    if (line.find("last ended") != std::string::npos) told.push_back(line);
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_THAT(told[0], ::testing::StartsWith("Put back display sleep (allowed again)"));
  bool recordLeft = true;
  world->act([&] { recordLeft = !presentation_record::parts().empty(); });
  EXPECT_FALSE(recordLeft);
  EXPECT_TRUE(world->power().state(world->now())["assertions"].empty());
  world->wait(sim::PowerManagement::kDefaultDisplaySleepAfter);
  EXPECT_TRUE(displayAsleep(world));
}

TEST(PowerManagement, IdleSleepInputAndAssertions) {
  sim::PowerManagement power(600);
  IOPMAssertionID id = 0;
  EXPECT_EQ(power.createAssertion("NoSuchAssertion", kIOPMAssertionLevelOn, "x", id, 0),
            kIOReturnBadArgument);
  EXPECT_EQ(power.releaseAssertion(42, 0), kIOReturnBadArgument);

  // Another type leaves idle display sleep as it is.
  ASSERT_EQ(power.createAssertion("PreventUserIdleSystemSleep", kIOPMAssertionLevelOn, "x", id, 0),
            kIOReturnSuccess);
  EXPECT_TRUE(power.displayAsleep(600));

  // An assertion taken while the display sleeps keeps it from sleeping again but does not wake
  // it; input does.
  ASSERT_EQ(power.createAssertion(kIOPMAssertionTypePreventUserIdleDisplaySleep,
                                  kIOPMAssertionLevelOn, "talk", id, 700),
            kIOReturnSuccess);
  EXPECT_TRUE(power.displayAsleep(700));
  power.noteUserActivity(800);
  EXPECT_FALSE(power.displayAsleep(800 + 5000));

  // Letting go starts the idle time afresh.
  ASSERT_EQ(power.releaseAssertion(id, 6000), kIOReturnSuccess);
  EXPECT_FALSE(power.displayAsleep(6599));
  EXPECT_TRUE(power.displayAsleep(6600));
  EXPECT_EQ(power.releaseAssertion(id, 6600), kIOReturnBadArgument);
}

}  // namespace
