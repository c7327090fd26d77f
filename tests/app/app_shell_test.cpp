/*
 * Runs the app's shell on a simulated Mac and checks the login items, the status item with its
 * popover and menu, update checks, quitting, and the shortcut loaded from the defaults. A test
 * puts its starting defaults into its own world before launchApp(), because the launch acts on
 * them, then clicks and waits through the sim helpers and reads the state back. Delays pass
 * through wait(), so they can be checked to a hundredth of a second. takeOutput() hands over the
 * lines written since it was last called, so its place decides what a later check sees. The app's
 * own objects are reached inside act().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/stored_shortcut.h"
#include "controls/c_toggle_button.h"
#include "platform/foundation/defaults_store.h"
#include "platform/foundation/software_update_record.h"
#include "platform/sim/alert.h"
#include "platform/sim/login_items_list.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/world.h"
#include "platform/sim/world_state.h"
#include "platform/user_defaults.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

using sim::MouseButton;
using testing::ElementsAre;
using testing::IsEmpty;

// The path the login items must hold for the app. It comes from the build, so the checks hold
// wherever the bundle lies.
const std::string kApp = STAGECURTAIN_BUNDLE_PATH;

// The on state of every popover switch, master first.
std::vector<bool> switchStates(sim::World& world) {
  std::vector<bool> states;
  world.act([&states] {
    auto controller = mainViewController();
    // Loads the view first: the outlets are weak pointers, and before loading lock() would give no
    // button to ask.
    controller->view();
    // The order here is the order of the result, so index 2 is the notifications switch; the
    // expected lists in the tests rely on it.
    for (auto outlet :
         {&ViewController::toggleButtonPresentationMode,
          &ViewController::toggleButtonHideDesktopIcons,
          &ViewController::toggleButtonDisableNotifications,
          &ViewController::toggleButtonHideActiveApps, &ViewController::toggleButtonTurnOffSpeaker,
          &ViewController::toggleButtonChangeWallpaper}) {
      states.push_back((*controller.*outlet).lock()->isOn());
    }
  });
  return states;
}

// The key has to match the app's spelling letter for letter, or the tests would look at another
// entry.
std::optional<Value> storedLaunchAtLogin(sim::World& world) {
  return world.defaults().get("kUserdeaultsLaunchAtLogin");
}

// Nothing is stored beforehand, so the launch itself has to write true and add the login item.
TEST(AppShell, FirstLaunchTurnsLaunchAtLoginOnAndShowsThePopoverHalfASecondLater) {
  AppWorld world;
  world->launchApp();

  EXPECT_EQ(storedLaunchAtLogin(world.world()), Value(true));
  EXPECT_THAT(world->loginItems().paths(), ElementsAre(kApp));
  EXPECT_EQ(sim::statusItemImageName(world.world()), "logo-initial-small");
  EXPECT_EQ(sim::popoverBehavior(world.world()), NSPopoverBehavior::Transient);
  EXPECT_FALSE(sim::statusItemMenuAttached(world.world()));
  const auto& updater = world->softwareUpdate();
  EXPECT_TRUE(updater.automaticChecks);
  EXPECT_FALSE(updater.automaticDownloads);
  EXPECT_EQ(updater.backgroundChecks, 1);
  EXPECT_EQ(updater.userChecks, 0);

  // 0.49 s is just short of the delay and the next 0.01 s completes 0.50 s, so both a shorter and
  // a longer delay fail here.
  world->wait(0.49);
  EXPECT_FALSE(sim::popoverShown(world.world()));
  world->wait(0.01);
  EXPECT_TRUE(sim::popoverShown(world.world()));
  EXPECT_TRUE(sim::appIsActive(world.world()));
  EXPECT_THAT(switchStates(world.world()), ElementsAre(false, false, false, false, false, false));
  EXPECT_THAT(world->takeOutput(), IsEmpty());
}

// The first showing is a delayed perform: it waits while the user tracks the status menu.
TEST(AppShell, TheFirstShowingWaitsForTheStatusMenuToClose) {
  AppWorld world;
  world->launchApp();
  world->wait(0.2);
  ASSERT_TRUE(sim::clickStatusItem(world.world(), MouseButton::Right));
  // 0.2 s and 1.0 s make 1.2 s, well past the 0.5 s delay, so the open menu is what holds the
  // popover back. Once the menu closes the popover shows without another wait().
  world->wait(1.0);
  EXPECT_FALSE(sim::popoverShown(world.world()));
  ASSERT_TRUE(sim::dismissMenu(world.world()));
  EXPECT_TRUE(sim::popoverShown(world.world()));
}

TEST(AppShell, LaunchAtLoginStoredFalseTakesTheAppOutOfTheLoginItems) {
  // The other app's entry is there to show that the removal picks out this app's path and leaves
  // the rest of the list as it was.
  AppWorld world(nlohmann::json{{"loginItems", {"/Applications/Other.app", kApp}}});
  world->defaults().set("kUserdeaultsLaunchAtLogin", Value(false));
  world->launchApp();

  EXPECT_EQ(storedLaunchAtLogin(world.world()), Value(false));
  EXPECT_THAT(world->loginItems().paths(), ElementsAre("/Applications/Other.app"));
  // The launch writes out the item it takes away. The app is second of the two starting items,
  // hence id 2, and its path appears as a file URL.
  EXPECT_THAT(world->takeOutput(),
              ElementsAre("<LSSharedFileListItem id=2 url=" +
                          NSURL::fileURLWithPath(kApp).absoluteString() + ">"));
}

TEST(AppShell, LaunchAtLoginOfAnotherTypeIsReplacedByTrue) {
  // Both values look like a false but neither is a boolean, so they must not count as the user's
  // choice. Each gets a new world because the launch overwrites what was stored.
  for (const Value& stored : {Value("false"), Value(Value::Array{Value(false)})}) {
    AppWorld world;
    world->defaults().set("kUserdeaultsLaunchAtLogin", stored);
    world->launchApp();
    EXPECT_EQ(storedLaunchAtLogin(world.world()), Value(true)) << stored.description();
    EXPECT_THAT(world->loginItems().paths(), ElementsAre(kApp)) << stored.description();
  }
}

TEST(AppShell, LeftClicksCloseAndOpenThePopover) {
  AppWorld world;
  world->launchApp();
  // Lets the delayed first showing happen, so that the first click below finds an open popover to
  // close and the second opens it again.
  world->wait(0.5);
  ASSERT_TRUE(sim::popoverShown(world.world()));

  ASSERT_TRUE(sim::clickStatusItem(world.world(), MouseButton::Left));
  EXPECT_FALSE(sim::popoverShown(world.world()));
  ASSERT_TRUE(sim::clickStatusItem(world.world(), MouseButton::Left));
  EXPECT_TRUE(sim::popoverShown(world.world()));
  EXPECT_THAT(world->takeOutput(), ElementsAre("Left click!", "Left click!"));

  sim::clickOutside(world.world());
  EXPECT_FALSE(sim::popoverShown(world.world()));
}

TEST(AppShell, RightClickShowsTheMenuAndLeavesThePopoverAlone) {
  AppWorld world;
  // No wait() follows, so the clock stays short of the 0.5 s showing and a popover seen below
  // could come from the clicks alone.
  world->launchApp();

  ASSERT_TRUE(sim::clickStatusItem(world.world(), MouseButton::Right));
  EXPECT_THAT(world->takeOutput(), ElementsAre("Right click!"));
  EXPECT_EQ(sim::menuOnScreenTitles(world.world()),
            (std::vector<std::string>{"Preferences", "Check for Updates", "Quit"}));
  EXPECT_TRUE(sim::statusItemMenuAttached(world.world()));
  EXPECT_FALSE(sim::popoverShown(world.world()));

  ASSERT_TRUE(sim::chooseMenuItem(world.world(), "Preferences"));
  // nullopt stands for no menu on screen, as opposed to a menu without items.
  EXPECT_EQ(sim::menuOnScreenTitles(world.world()), std::nullopt);
  EXPECT_FALSE(sim::statusItemMenuAttached(world.world()));
  EXPECT_FALSE(sim::popoverShown(world.world()));
  EXPECT_TRUE(sim::appIsActive(world.world()));

  // With the menu detached, the next left click reaches the popover again.
  ASSERT_TRUE(sim::clickStatusItem(world.world(), MouseButton::Left));
  EXPECT_TRUE(sim::popoverShown(world.world()));
  EXPECT_THAT(world->takeOutput(), ElementsAre("Left click!"));

  // A right click while the popover is open does not close it either.
  ASSERT_TRUE(sim::clickStatusItem(world.world(), MouseButton::Right));
  ASSERT_TRUE(sim::dismissMenu(world.world()));
  EXPECT_TRUE(sim::popoverShown(world.world()));
  EXPECT_FALSE(sim::statusItemMenuAttached(world.world()));
  EXPECT_THAT(world->takeOutput(), ElementsAre("Right click!"));
}

TEST(AppShell, CheckForUpdatesShowsTheFrameworksWindowWithoutBlockingTheApp) {
  AppWorld world;
  world->launchApp();
  sim::clickStatusItem(world.world(), MouseButton::Right);
  ASSERT_TRUE(sim::chooseMenuItem(world.world(), "Check for Updates"));

  // The user's check is counted apart from the one the launch makes in the background.
  EXPECT_EQ(world->softwareUpdate().userChecks, 1);
  const auto& alerts = sim::shownAlerts(world.world());
  // Stops the test here if there is no alert, since the lines below index into the list.
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].alert->messageText(), "You\u2019re up to date!");
  EXPECT_THAT(alerts[0].alert->buttons(), ElementsAre("OK"));
  EXPECT_FALSE(alerts[0].sheet);
  EXPECT_FALSE(sim::statusItemMenuAttached(world.world()));

  // The window waits for its OK while the app goes on.
  sim::clickStatusItem(world.world(), MouseButton::Left);
  EXPECT_TRUE(sim::popoverShown(world.world()));
  ASSERT_TRUE(sim::pressAlertButton(world.world()));
  EXPECT_THAT(sim::shownAlerts(world.world()), IsEmpty());
}

TEST(AppShell, QuitDuringPresentationModeTurnsItOffFirstAndTheNextLaunchStartsWithItOff) {
  AppWorld world;
  // Stored before the launch so that turning presentation mode on also turns do-not-disturb on,
  // which the quit then has to undo.
  world->defaults().set("kUserdefaultsToggleDnd", Value(true));
  world->launchApp();
  world->act([] { mainViewController()->togglePresentationMode(); });
  ASSERT_EQ(sim::statusItemImageName(world.world()), "logo-active-small");
  // Taken while the mode is on. Finding the same values after the quit shows that switching the
  // mode off on the way out does not alter the user's stored choices.
  const auto defaultsBefore = world->defaults().all();

  sim::clickStatusItem(world.world(), MouseButton::Right);
  ASSERT_TRUE(sim::chooseMenuItem(world.world(), "Quit"));
  EXPECT_FALSE(world->appRunning());
  EXPECT_EQ(sim::worldState(world.world())["dnd"], false);
  EXPECT_EQ(world->defaults().all(), defaultsBefore);
  EXPECT_THAT(world->loginItems().paths(), ElementsAre(kApp));

  world->launchApp();
  EXPECT_EQ(sim::statusItemImageName(world.world()), "logo-initial-small");
  // The third switch is on from the stored do-not-disturb choice; the first is off because the
  // running mode is not carried over to the next launch.
  EXPECT_THAT(switchStates(world.world()), ElementsAre(false, false, true, false, false, false));
  EXPECT_THAT(world->loginItems().paths(), ElementsAre(kApp));
  // One check for each of the two launches: the count belongs to the world and outlives the app.
  EXPECT_EQ(world->softwareUpdate().backgroundChecks, 2);
}

TEST(AppShell, WithoutAStatusButtonThereIsNoPopoverButLaunchGoesOn) {
  // This world gives the app no button in the menu bar, so a click has nothing to hit, while login
  // items and the update check must still be handled.
  AppWorld world(nlohmann::json{{"statusBarButtons", false}});
  world->launchApp();
  world->wait(1);
  EXPECT_FALSE(sim::clickStatusItem(world.world(), MouseButton::Left));
  EXPECT_FALSE(sim::popoverShown(world.world()));
  EXPECT_TRUE(sim::worldState(world.world())["statusItem"].is_null());
  EXPECT_THAT(world->loginItems().paths(), ElementsAre(kApp));
  EXPECT_EQ(world->softwareUpdate().backgroundChecks, 1);
}

TEST(AppShell, StateShowsTheShellAsTheConsoleNamesIt) {
  AppWorld world;
  world->launchApp();
  sim::clickStatusItem(world.world(), MouseButton::Right);
  // Read while the menu is open, so menuAttached is true and the items are listed. The frame's
  // width of 26 is the image's 18 points plus 8 of room.
  const auto state = sim::worldState(world.world());
  // The 18-point image with room on both sides, left of the system's items in the menu bar.
  EXPECT_EQ(state["statusItem"], nlohmann::json({{"image", "logo-initial-small"},
                                                 {"menuAttached", true},
                                                 {"frame", {1298, 876, 26, 24}}}));
  // 1 is the raw value of the transient behavior; the frame is null as long as the popover is not
  // shown.
  EXPECT_EQ(state["popover"],
            nlohmann::json({{"shown", false}, {"behavior", 1}, {"frame", nullptr}}));
  EXPECT_EQ(state["menu"],
            nlohmann::json({{"items", {"Preferences", "Check for Updates", "Quit"}}}));
  EXPECT_EQ(state["loginItems"], nlohmann::json({kApp}));
  EXPECT_EQ(state["updater"], nlohmann::json({{"automaticChecks", true},
                                              {"automaticDownloads", false},
                                              {"backgroundChecks", 1},
                                              {"userChecks", 0}}));
  sim::clickOutside(world.world());
  EXPECT_TRUE(sim::worldState(world.world())["menu"].is_null());
}

// One stored pair and what loading must make of it. nullopt in keyText or flags means that nothing
// is stored under that key.
struct StoredShortcutCase {
  const char* name;
  std::optional<Value> keyText;
  std::optional<Value> flags;
  std::string expectedKey;
  NSEventModifierFlags expectedFlags;
};

TEST(StoredShortcut, LoadsExactlyTheStoredModifiers) {
  // The stored codes are 11 for command, 12 for control, 13 for option and 14 for shift. {10, 13,
  // 15, 0} therefore leaves option alone, and {11, 11} is command once, as flags are combined and
  // not added. One element of the wrong type voids the whole array: {12, "11"} gives 0, not
  // control.
  const StoredShortcutCase cases[] = {
      {"control-command", Value("p"), integerArray({12, 11}), "p",
       NSEventModifierFlagControl | NSEventModifierFlagCommand},
      {"all four", Value("f5"), integerArray({12, 13, 14, 11}), "f5",
       NSEventModifierFlagControl | NSEventModifierFlagOption | NSEventModifierFlagShift |
           NSEventModifierFlagCommand},
      {"codes outside 11-14 skipped", Value("p"), integerArray({10, 13, 15, 0}), "p",
       NSEventModifierFlagOption},
      {"a code twice", Value("p"), integerArray({11, 11}), "p", NSEventModifierFlagCommand},
      {"only unknown codes", Value("p"), integerArray({99}), "p", 0},
      {"not an array", Value("p"), Value(12), "p", 0},
      {"not all integers", Value("p"), Value(Value::Array{Value(12), Value("11")}), "p", 0},
      {"no flags", Value("p"), std::nullopt, "p", 0},
      {"flags without key text", std::nullopt, integerArray({14}), "", NSEventModifierFlagShift},
      {"key text not a string", Value(5), integerArray({13}), "", NSEventModifierFlagOption},
  };
  AppWorld world;
  world->launchApp();
  for (const auto& test : cases) {
    auto store = [&world](const char* key, const std::optional<Value>& value) {
      if (value) {
        world->defaults().set(key, *value);
      } else {
        // The cases share one world, so an absent value has to be removed or the previous case's
        // would be loaded.
        world->defaults().remove(key);
      }
    };
    store("kuserdefault_MuteMicShortcut", test.keyText);
    store("kuserdefault_MuteMicFlag", test.flags);
    bool present = false;
    std::string key;
    NSEventModifierFlags flags = 0;
    world->act([&] {
      // Leftovers from an earlier recording: a load that finds nothing usable must clear them to
      // "" and 0, not leave them standing.
      currentRecordingKey() = "stale";
      currentRecordingFlags() = NSEventModifierFlagCommand;
      present = loadStoredShortcut("kuserdefault_MuteMicShortcut", "kuserdefault_MuteMicFlag");
      key = currentRecordingKey();
      flags = currentRecordingFlags();
    });
    EXPECT_EQ(key, test.expectedKey) << test.name;
    EXPECT_EQ(flags, test.expectedFlags) << test.name;
    // The result depends on the flags alone: key text "p" with no valid flags counts as absent,
    // while shift without any key text counts as present.
    EXPECT_EQ(present, test.expectedFlags != 0) << test.name;
  }
}

}  // namespace
