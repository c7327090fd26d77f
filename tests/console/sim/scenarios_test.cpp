/*
 * Runs scripts of console commands against a simulated Mac and checks what the app did. A test
 * passes its script to runScript, then looks at the exit status, the error lines, the log lines in
 * their order and the JSON that the `state` commands printed. states() returns these snapshots in
 * script order, so adding a `state` to a script shifts the indices after it. Time is simulated too
 * and moves with `wait`, so a script has to wait for what the app does later.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/bundle_resources.h"
#include "tests/support/console_program.h"

// Whole sessions of the stagecurtain program, as a person runs them: what the app does, seen in
// its output lines and `state`.

namespace {

using nlohmann::json;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Compared as a whole object, so a switch that is missing or added fails a test just as one that
// is on does. The order of the keys does not matter to nlohmann's objects.
const json kAllSwitchesOff = json::parse(
    R"({"99": false, "11": false, "22": false, "33": false, "44": false, "55": false, "66": false})");

// The popover opens by itself half a second after the launch, so the first click on the status
// item closes it and the second opens it again. That is why the state taken after the right click
// has it shown.
TEST_F(ConsoleProgram, TheMenuBarAppOpensItsPopoverShowsItsMenuQuitsAndLaunchesAgain) {
  const Run run = runScript(
      "state\n"
      "wait 0.5\n"
      "state\n"
      "click status\n"
      "click status\n"
      "rclick status\n"
      "state\n"
      "menu close\n"
      "state\n"
      "rclick status\n"
      "menu Quit\n"
      "state\n"
      "launch\n"
      "wait 0.5\n"
      "state\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(errorLines(run), ElementsAre());
  // An empty result means that the listed lines were found in this order; otherwise EXPECT_EQ
  // prints what the helper returned.
  EXPECT_EQ(
      missingInOrder(
          run.lines,
          {"# app launched", "# status item shown: logo-initial-small", "# popover opened",
           "Left click!", "# popover closed", "Left click!", "# popover opened", "Right click!",
           "# menu shown: Preferences, Check for Updates, Quit", "# menu closed", "Right click!",
           "# app quit", "# status item removed", "# app launched", "# popover opened"}),
      "");
  const auto state = states(run);
  // ASSERT stops the test when a snapshot is missing, before the indexing below would read past
  // the end. In the popover frame of state[1], 1172 + 260 = 1432, which is 8 less than the
  // screen's width of 1440.
  ASSERT_EQ(state.size(), 6u);
  EXPECT_EQ(state[0]["popover"]["shown"], false);  // not before half a second
  EXPECT_EQ(state[0]["switches"], nullptr);
  // Hung under the status item, kept 8 points inside the screen's right edge.
  EXPECT_EQ(state[1]["popover"],
            json::parse(R"({"shown": true, "behavior": 1, "frame": [1172, 590, 260, 278]})"));
  EXPECT_EQ(state[1]["switches"], kAllSwitchesOff);
  EXPECT_EQ(state[1]["menu"], nullptr);
  // A right click shows the menu and leaves the popover as it was.
  EXPECT_EQ(state[2]["menu"], json::parse(R"({"items": ["Preferences", "Check for Updates",
                                                         "Quit"]})"));
  // The menu is attached to the status item while it is shown; state[3] checks that closing it
  // detaches it again.
  EXPECT_EQ(state[2]["statusItem"]["menuAttached"], true);
  EXPECT_EQ(state[2]["popover"]["shown"], true);
  EXPECT_EQ(state[3]["menu"], nullptr);
  EXPECT_EQ(state[3]["statusItem"]["menuAttached"], false);
  // After Quit the status item and the switches are null rather than empty, while the login item
  // stays: quitting does not take the app out of the login items.
  EXPECT_EQ(state[4]["app"]["running"], false);
  EXPECT_EQ(state[4]["statusItem"], nullptr);
  EXPECT_EQ(state[4]["switches"], nullptr);
  EXPECT_EQ(state[4]["loginItems"], json::array({STAGECURTAIN_BUNDLE_PATH}));
  EXPECT_EQ(state[5]["app"]["running"], true);
  EXPECT_EQ(state[5]["popover"]["shown"], true);
}

// The switches dnd and 44 choose what presentation mode does, and switch 99 starts and ends it.
// The script turns the mode on and off twice, first on 14.2 and then, after `sim os`, on 11.7, and
// expects the same effects from both versions.
TEST_F(ConsoleProgram, PresentationModeMutesTheSpeakerAndTurnsDoNotDisturbOnBeforeAndFromMacOS12) {
  const Run run = runScript(
      "wait 0.5\n"
      "click switch dnd\n"
      "click switch 44\n"
      "click switch presentation\n"
      "state\n"
      "click switch presentation\n"
      "state\n"
      "sim os 11.7\n"
      "click switch 99\n"
      "state\n"
      "click switch 99\n"
      "state\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(errorLines(run), ElementsAre());
  EXPECT_EQ(
      missingInOrder(run.lines,
                     {"# switch 22 (Do Not Disturb) on", "# switch 44 (Mute speaker) on",
                      "# status icon: logo-active-small", "# switch 99 (Presentation mode) on",
                      "# Do Not Disturb on", "# MacBook Pro Speakers muted",
                      "# status icon: logo-initial-small", "# switch 99 (Presentation mode) off",
                      "# Do Not Disturb off", "# MacBook Pro Speakers unmuted",
                      "# system version: 11.7", "# Do Not Disturb on", "# Do Not Disturb off"}),
      "");
  const auto state = states(run);
  ASSERT_EQ(state.size(), 4u);
  // One row for each `state`, in script order: the system version and whether the mode is on at
  // that moment. The same flag is then expected of the switch, Do Not Disturb, the speaker and the
  // status icon.
  const std::vector<std::pair<std::string, bool>> expected = {
      {"14.2", true}, {"14.2", false}, {"11.7", true}, {"11.7", false}};
  for (std::size_t i = 0; i < state.size(); ++i) {
    const auto& [os, on] = expected[i];
    EXPECT_EQ(state[i]["os"], os) << i;
    EXPECT_EQ(state[i]["switches"]["99"], on) << i;
    EXPECT_EQ(state[i]["dnd"], on) << i;
    EXPECT_EQ(state[i]["audio"]["devices"][0]["muted"], on) << i;
    EXPECT_EQ(state[i]["statusItem"]["image"], on ? "logo-active-small" : "logo-initial-small");
  }
  // The choices stay stored as true after the mode has ended, which is how its second start could
  // apply them again without new clicks.
  EXPECT_EQ(state[3]["defaults"]["kUserdefaultsToggleDnd"], true);
  EXPECT_EQ(state[3]["defaults"]["kUserdefaultsToggleSpeakerOff"], true);
}

TEST_F(ConsoleProgram, PresentationModeCoversTheIconsHidesTheAppsAndSwapsTheWallpaperOnTwoScreens) {
  const std::string chosen = picturePath("meadow.png");
  // The single quotes in the script keep the picture's path one word even when it has blanks.
  const Run run = runScript(
      "sim screen add 1920x1080@1\n"
      "defaults write kUserdefaultsSelectedWallpaper -string '" +
      chosen +
      "'\n"
      "wait 0.5\n"
      "state\n"
      "click switch desktop-icons\n"
      "click switch hide-apps\n"
      "click switch wallpaper\n"
      "click switch presentation\n"
      "wait 1\n"
      "state\n"
      "click switch presentation\n"
      "state\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(errorLines(run), ElementsAre());
  // Clicks take no simulated time, so `wait 0.5` and the later second give the 1.5 s in the log.
  // The wallpaper lines come before those of the cover windows, whose pictures are taken of the
  // chosen file and not of the earlier one.
  EXPECT_EQ(
      missingInOrder(run.lines,
                     {"# display 2 (screen 1) attached: 1920 × 1080 at scale 1",
                      // In the order the app works: the apps go, and a second later the desktop's
                      // icons are covered.
                      "# > click switch presentation", "# switch 99 (Presentation mode) on",
                      "# wallpaper of display 1 (screen 0): " + chosen,
                      "# wallpaper of display 2 (screen 1): " + chosen, "# Safari hidden",
                      "# 1 s later, at 1.5 s",
                      "# cover window on display 1 (screen 0): picture 2880 × 1800 of " + chosen,
                      "# cover window on display 2 (screen 1): picture 1920 × 1080 of " + chosen,
                      "# > click switch presentation", "# switch 99 (Presentation mode) off",
                      "# cover window on display 1 (screen 0) closed", "# Safari shown"}),
      "");
  const auto state = states(run);
  ASSERT_EQ(state.size(), 3u);
  // Indexing a const json does not add a missing key as indexing a mutable one would, so "screens"
  // and "desktopPicture" have to be there.
  auto pictures = [](const json& state) {
    std::vector<std::string> pictures;
    for (const auto& screen : state["screens"]) pictures.push_back(screen["desktopPicture"]);
    return pictures;
  };
  // An app without a name has null here, and turning null into a std::string throws. The names are
  // read for hidden apps alone, and in this world those have names.
  auto hidden = [](const json& state) {
    std::vector<std::string> names;
    for (const auto& app : state["apps"]) {
      if (app["hidden"] == true) names.push_back(app["name"]);
    }
    return names;
  };
  EXPECT_EQ(pictures(state[0]),
            (std::vector<std::string>{picturePath("dawn.png"), picturePath("slate.png")}));
  EXPECT_EQ(state[0]["coverWindows"], json::array());

  EXPECT_EQ(pictures(state[1]), (std::vector<std::string>{chosen, chosen}));
  // A picture has its frame's size times the screen's scale: 1440 × 900 at scale 2 gives 2880 ×
  // 1800, and 1920 × 1080 at scale 1 stays as it is. The second frame starts at x 1440, where the
  // first screen ends. The path goes into the JSON text as it stands, so it must not hold a quote
  // or a backslash.
  EXPECT_EQ(state[1]["coverWindows"], json::parse(R"([
      {"window": 5, "screen": 0, "display": 1, "frame": [0, 0, 1440, 900], "level": -20,
       "picture": [2880, 1800], "pictureFile": ")" +
                                                  chosen + R"(", "onScreen": true},
      {"window": 6, "screen": 1, "display": 2, "frame": [1440, 0, 1920, 1080], "level": -20,
       "picture": [1920, 1080],
       "pictureFile": ")" + chosen + R"(", "onScreen": true}])"));
  // Finder and the apps that are not regular stay.
  EXPECT_EQ(hidden(state[1]), (std::vector<std::string>{"Safari", "Mail", "Keynote"}));

  // Compared with the first snapshot: each screen must get back the picture it had before, and the
  // two differ.
  EXPECT_EQ(pictures(state[2]), pictures(state[0]));
  EXPECT_EQ(state[2]["coverWindows"], json::array());
  EXPECT_EQ(hidden(state[2]), std::vector<std::string>{});
}

TEST_F(ConsoleProgram, StoredShortcutsToggleTheModeAndMuteTheMicrophoneAfterARelaunch) {
  // In the flag arrays, 12 with 11 is registered as control and command, 12 with 13 as control and
  // option. Writing them changes the stored values; the relaunch in the middle registers them. The
  // world starts with an input volume of 30 and the script sets 75 later, so an unmute that
  // returns to 75 shows that the app restores the volume it found when muting.
  const Run run = runScript(
      "defaults write kuserdefault_ToggleAppShortcut -string p\n"
      "defaults write kuserdefault_ToggleAppFlag -array 12 11\n"
      "defaults write kuserdefault_MuteMicShortcut -string m\n"
      "defaults write kuserdefault_MuteMicFlag -array 12 13\n"
      "state\n"
      "rclick status\n"
      "menu Quit\n"
      "launch\n"
      "state\n"
      "key ctrl+cmd+p\n"
      "state\n"
      "key ctrl+cmd+p\n"
      "state\n"
      "sim mic 75\n"
      "key ctrl+opt+m\n"
      "state\n"
      "key ctrl+opt+m\n"
      "state\n",
      "--world " + quoted(file("world.json", R"({"audio": {"inputVolume": 30}})")));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(errorLines(run), ElementsAre());
  // Two presses of each of the two shortcuts.
  EXPECT_EQ(countStartingWith(run, "Pressed at "), 4u);
  EXPECT_EQ(missingInOrder(
                run.lines,
                {"# shortcut registered: ⌃⌘P", "# shortcut registered: ⌃⌥M",
                 "# status icon: logo-active-small", "# status icon: logo-initial-small",
                 "# microphone input volume: 75", "mic value is", "75", "# notification: Mic muted",
                 "mic value is", "0", "# notification: Mic unmuted"}),
            "");
  const auto state = states(run);
  ASSERT_EQ(state.size(), 6u);
  EXPECT_EQ(state[0]["hotkeys"], json::array());  // stored, registered at the next launch
  // The modifiers are sums of Carbon's bits: control 4096 and command 256 give 4352, control and
  // option 2048 give 6144. Both entries have the same signature, so the id is what tells them
  // apart.
  EXPECT_EQ(state[1]["hotkeys"], json::parse(R"([
      {"signature": "Tmbl", "id": 1, "keyCode": 35, "modifiers": 4352},
      {"signature": "Tmbl", "id": 2, "keyCode": 46, "modifiers": 6144}])"));
  EXPECT_EQ(state[2]["switches"]["99"], true);
  EXPECT_EQ(state[2]["statusItem"]["image"], "logo-active-small");
  EXPECT_EQ(state[3]["switches"]["99"], false);
  EXPECT_EQ(state[4]["audio"]["inputVolume"], 0);
  // The list has one entry after the mute; the unmute is appended, so state[5] finds it at index
  // 1.
  EXPECT_EQ(state[4]["notifications"], json::parse(R"([{"text": "Mic muted", "shown": true}])"));
  EXPECT_EQ(state[5]["audio"]["inputVolume"], 75);
  EXPECT_EQ(state[5]["notifications"][1], json::parse(R"({"text": "Mic unmuted", "shown": true})"));
}

TEST_F(ConsoleProgram, AModalAlertHoldsTheAppUntilAnsweredTheUpdateWindowHoldsNothing) {
  // No wallpaper is chosen, so turning its switch on brings up the alert. The two commands after
  // the first `state` are refused while it is up, but `state` itself still answers, and `alert ok`
  // releases the app. The update window stays open at the end, and the click on the status item
  // still gets through and closes the popover.
  const Run run = runScript(
      "wait 0.5\n"
      "click switch wallpaper\n"
      "state\n"
      "click switch presentation\n"
      "rclick status\n"
      "alert ok\n"
      "state\n"
      "rclick status\n"
      "menu Check for Updates\n"
      "click status\n");
  // A failed command does not end the session: the commands after it still run, and the exit
  // status tells of the failure.
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(errorLines(run),
              ElementsAre(HasSubstr("an alert is on screen"), HasSubstr("an alert is on screen")));
  EXPECT_EQ(missingInOrder(run.lines,
                           {"# alert: Please add a wallpaper in settings. [OK]",
                            "# switch 55 (Presentation wallpaper) off",
                            "# alert closed: Please add a wallpaper in settings.",
                            "# alert: You’re up to date! [OK]", "Left click!", "# popover closed"}),
            "");
  const auto state = states(run);
  ASSERT_EQ(state.size(), 2u);
  EXPECT_EQ(state[0]["alerts"], json::parse(R"([{"message": "Please add a wallpaper in settings.",
                                                  "buttons": ["OK"], "sheet": false}])"));
  EXPECT_EQ(state[0]["popover"]["behavior"], 0);  // stays open while the alert is up
  EXPECT_EQ(state[1]["alerts"], json::array());
  // Hung under the status item, kept 8 points inside the screen's right edge.
  EXPECT_EQ(state[1]["popover"],
            json::parse(R"({"shown": true, "behavior": 1, "frame": [1172, 590, 260, 278]})"));
  // This includes switch 55, which goes back off because there is no picture for it, and switch
  // 99, whose click was refused.
  EXPECT_EQ(state[1]["switches"], kAllSwitchesOff);
}

TEST_F(ConsoleProgram, OtherAppsScreensAndDevicesChangeAsToldAndAreDescribed) {
  // The order of these lines matters. `sim space next` comes before the wallpaper is set, so that
  // the picture belongs to the space that `state` reads. The wallpaper goes to screen 1 while
  // screen 0 still exists; once that one is removed, the same display is found at index 0 and
  // keeps its id 2.
  const Run run = runScript(
      "sim app launch Pages accessory\n"
      "sim app launch-unnamed\n"
      "sim app hide Safari\n"
      "sim app quit Mail\n"
      "sim audio add Headphones\n"
      "sim audio default Headphones\n"
      "sim audio mute Headphones on\n"
      "sim screen add 800x600@2\n"
      // Desktop pictures belong to a space: this one is the space the state is taken on.
      "sim space next\n"
      "sim wallpaper 1 " +
      picturePath("dusk.png") +
      "\n"
      "sim screen remove 0\n"
      "sim hotkey reserve ctrl+cmd+k\n"
      "key ctrl+cmd+k\n"
      "state\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(errorLines(run), ElementsAre());
  EXPECT_EQ(missingInOrder(
                run.lines,
                {"# Pages launched", "# an app without a name launched", "# Safari hidden",
                 "# Mail quit", "# audio device added: Headphones",
                 "# default output device: Headphones", "# Headphones muted",
                 "# display 2 (screen 1) attached: 800 × 600 at scale 2", "# space 2 of 2 active",
                 "# wallpaper of display 2 (screen 1): " + picturePath("dusk.png"),
                 "# display 1 detached", "# ctrl+cmd+k is held by another application",
                 "# another application holds that shortcut and took the "
                 "press"}),
            "");
  const auto state = states(run);
  ASSERT_EQ(state.size(), 1u);
  // The whole list is compared, so its order counts: Mail is gone, the launched apps stand at the
  // end, and the one without a name has null. Pages was launched as `accessory`, which shows as
  // policy 1.
  const json expectedApps = json::parse(R"([
      {"name": "Finder", "policy": 0, "hidden": false},
      {"name": "Spotlight", "policy": 1, "hidden": false},
      {"name": "Safari", "policy": 0, "hidden": true},
      {"name": "Keynote", "policy": 0, "hidden": false},
      {"name": "Stagecurtain", "policy": 1, "hidden": false},
      {"name": "Pages", "policy": 1, "hidden": false},
      {"name": null, "policy": 0, "hidden": false}])");
  EXPECT_EQ(state[0]["apps"], expectedApps);
  EXPECT_EQ(state[0]["screens"].size(), 1u);
  EXPECT_EQ(state[0]["screens"][0]["id"], 2);                    // the display attached second
  EXPECT_THAT(run.lines, Not(Contains(HasSubstr(" frame: "))));  // no display moved
  EXPECT_EQ(state[0]["screens"][0]["desktopPicture"], picturePath("dusk.png"));
  EXPECT_EQ(state[0]["screens"][0]["scale"], 2);
}

TEST_F(ConsoleProgram, APreferencesSessionRecordsBothShortcutsAndChoosesTheWallpaper) {
  const std::string dusk =
      std::string(STAGECURTAIN_BUNDLE_PATH) + "/Contents/Resources/desktop-pictures/dusk.png";
  // Recording goes on after a refusal: cmd+q brings up an alert sheet, and once it is answered the
  // next key, ctrl+cmd+p, is recorded without a new `pref record`. The panel likewise stays open
  // after the refused file, so the second `panel choose` succeeds. The first `state` comes after
  // the preferences are closed, the second after both shortcuts were pressed.
  const Run run = runScript(
      "defaults write kUserdefaultsToggleWallpaper -bool true\n"
      "rclick status\n"
      "menu Preferences\n"
      "pref record toggle\n"
      "key cmd+q\n"
      "alert ok\n"
      "key ctrl+cmd+p\n"
      "pref record mute\n"
      "key ctrl+opt+f5\n"
      "pref wallpaper\n"
      "panel choose /etc/hostname\n"
      "panel choose " +
          dusk +
          "\n"
          "pref close\n"
          "state\n"
          "key ctrl+cmd+p\n"
          "sim mic 75\n"
          "key ctrl+opt+f5\n"
          "state\n",
      "");
  // The panel does not take a file of a type it does not allow.
  EXPECT_EQ(run.status, 1);
  // Asserted rather than expected, because the next line reads the first error.
  ASSERT_EQ(errorLines(run).size(), 1u) << testing::PrintToString(errorLines(run));
  EXPECT_NE(errorLines(run)[0].find("/etc/hostname"), std::string::npos) << errorLines(run)[0];
  EXPECT_THAT(run.lines, Contains("# alert sheet: Please use a different key combination. [OK]"));

  const auto state = states(run);
  ASSERT_EQ(state.size(), 2u);
  EXPECT_EQ(state[0]["defaults"]["kuserdefault_ToggleAppShortcut"], "p");
  EXPECT_EQ(state[0]["defaults"]["kuserdefault_ToggleAppFlag"], nlohmann::json::parse("[12, 11]"));
  EXPECT_EQ(state[0]["defaults"]["kuserdefault_MuteMicShortcut"], "f5");
  EXPECT_EQ(state[0]["defaults"]["kuserdefault_MuteMicFlag"], nlohmann::json::parse("[12, 13]"));
  EXPECT_EQ(state[0]["defaults"]["kUserdefaultsSelectedWallpaper"], dusk);
  // Both recorded shortcuts are registered without a relaunch, unlike those put in the store with
  // `defaults write` while the app runs.
  EXPECT_EQ(state[0]["hotkeys"].size(), 2u);
  EXPECT_EQ(state[0]["preferences"]["shown"], false);

  // The toggle shortcut turns presentation mode on with the chosen wallpaper; the other mutes.
  EXPECT_EQ(state[1]["switches"]["99"], true);
  // The desktop changes because the script's first line stored the wallpaper switch as on;
  // choosing a picture and starting the mode are separate steps.
  EXPECT_EQ(state[1]["screens"][0]["desktopPicture"], dusk);
  EXPECT_EQ(state[1]["audio"]["inputVolume"], 0);
  // back() on an empty array is undefined in nlohmann's library, so an empty list has to stop the
  // test here.
  ASSERT_FALSE(state[1]["notifications"].empty());
  EXPECT_EQ(state[1]["notifications"].back()["text"], "Mic muted");
}

TEST_F(ConsoleProgram, TheTypicalRequestFromAClickOnTheStatusItemToTheCoveredDesktop) {
  const std::string dusk =
      std::string(STAGECURTAIN_BUNDLE_PATH) + "/Contents/Resources/desktop-pictures/dusk.png";
  // The choices go straight into the defaults, so the script clicks no switch but the mode's own.
  // `click status` comes at time 0, before the popover would open by itself, and therefore opens
  // it instead of closing it. Without `wait 1` the state would be taken before the cover window
  // exists.
  const Run run = runScript("defaults write kUserdefaultsSelectedWallpaper -string " + dusk +
                            "\n"
                            "defaults write kUserdefaultsToggleWallpaper -bool true\n"
                            "defaults write kUserdefaultsToggleDesktopIcons -bool true\n"
                            "click status\n"
                            "click switch presentation\n"
                            "wait 1\n"
                            "state\n");
  EXPECT_EQ(run.status, 0) << testing::PrintToString(errorLines(run));
  EXPECT_EQ(missingInOrder(run.lines,
                           {"Left click!", "# popover opened", "# status icon: logo-active-small"}),
            "");
  const auto state = states(run);
  ASSERT_EQ(state.size(), 1u);
  EXPECT_EQ(state[0]["screens"][0]["desktopPicture"], dusk);
  // One screen gives one cover window; the count is asserted because the lines below read the
  // first entry.
  ASSERT_EQ(state[0]["coverWindows"].size(), 1u);
  // The cover captured the new wallpaper at the screen's full resolution, one second later.
  EXPECT_EQ(state[0]["coverWindows"][0]["picture"], nlohmann::json::parse("[2880, 1800]"));
  EXPECT_EQ(state[0]["coverWindows"][0]["pictureFile"], dusk);
  // The single `wait 1` is the whole simulated time, since the clicks and the `defaults` lines add
  // nothing to the clock.
  EXPECT_DOUBLE_EQ(state[0]["time"].get<double>(), 1.0);
}

// A projector mirrored and a screen share, driven from the console, start presentation mode with
// the display kept awake; the console tells what happened and why it is on.
TEST_F(ConsoleProgram, MirroringAndSharingStartPresentationModeThatKeepsTheDisplayAwake) {
  // `sim screen mirror 0 1` names the source first: screen 1 then shows screen 0. The sharing
  // starts before the mirroring ends, so the mode stays on while its reason changes from mirrored
  // to shared. The `wait 1` after a change gives the app's next look time to happen; a `state`
  // straight after the change could still show the old reason.
  const Run run = runScript(
      "defaults write kUserdefaultsToggleKeepDisplayAwake -bool true\n"
      "defaults write kUserdefaultsStartOnMirrorOrShare -bool true\n"
      "sim screen add 1920x1080\n"
      "sim screen mirror 0 1\n"
      "wait 2\n"  // the app looks once a second from when its popover loaded
      "state presentation\n"
      "wait 3600\n"
      "state power\n"
      "sim screencast start\n"
      "sim screen unmirror\n"
      "wait 1\n"
      "state presentation\n"
      "sim screencast stop\n"
      "wait 1\n"
      "state presentation\n"
      "sim screen mirror 1 1\n");
  EXPECT_EQ(run.status, 1);  // the last command fails
  EXPECT_EQ(
      missingInOrder(
          run.lines,
          {"# display 2 (screen 1) mirrors display 1", "# presentation mode started by: mirrored",
           "# notification: Presentation mode on: the screen is mirrored", "# display kept awake",
           "# the screen is shared", "# presentation mode started by: shared",
           "# display may sleep when idle again",
           "# notification: Presentation mode off: the screen is no longer shared",
           "# error: a display cannot mirror itself"}),
      "");
  // `state presentation` and `state power` print that part alone, so these snapshots are indexed
  // without an outer key.
  const auto state = states(run);
  ASSERT_EQ(state.size(), 4u);
  EXPECT_EQ(state[0], nlohmann::json::parse(R"({"on": true, "reason": "mirrored"})"));
  // After an hour of simulated idling the display is still awake, held by a single assertion.
  EXPECT_EQ(state[1]["displayAsleep"], false);
  EXPECT_EQ(state[1]["assertions"].size(), 1u);
  EXPECT_EQ(state[2], nlohmann::json::parse(R"({"on": true, "reason": "shared"})"));
  // With neither mirroring nor sharing left, the mode ends by itself and its reason becomes null.
  EXPECT_EQ(state[3], nlohmann::json::parse(R"({"on": false, "reason": null})"));
}

}  // namespace
