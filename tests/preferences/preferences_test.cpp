/*
 * Runs the preferences window from stored settings to visible effect. Tests launch the app with
 * chosen defaults, open the window, click its controls and then compare what the window shows with
 * the stored values, the registered hot keys and the state of the simulated Mac. A click helper
 * returns no value on success and the reason as text when the control cannot be used, so refusals
 * are compared as strings. Recording a shortcut is a state that lasts across calls: a row captures
 * from its Record click until a key is taken, the other row starts recording or the window closes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings_keys.h"
#include "console/sim/console_state.h"
#include "console/sim/preferences_actions.h"
#include "platform/carbon_keys.h"
#include "platform/sim/app_activation.h"
#include "platform/sim/displays.h"
#include "platform/sim/open_panels.h"
#include "platform/sim/world.h"
#include "platform/sim/world_state.h"
#include "tests/support/preferences_window.h"

using namespace mac;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The text is the key as the app writes it, unusual spelling included. Changing the letters here
// would look up a setting that a launch does not store.
constexpr const char* kLaunchAtLogin = "kUserdeaultsLaunchAtLogin";
constexpr const char* kSelectedWallpaper = "kUserdefaultsSelectedWallpaper";

// Each pair is a virtual key code and a Carbon modifier mask, the form in which the hot keys are
// compared.
const std::pair<int, int> kControlCommandP{kVK_ANSI_P, controlKey | cmdKey};
const std::pair<int, int> kControlOptionM{kVK_ANSI_M, controlKey | optionKey};

// Both shortcuts stored: control-command-p and control-option-m.
const Value::Dictionary kBothShortcuts = {
    {kuserdefault_ToggleAppShortcut, Value("p")},
    {kuserdefault_ToggleAppFlag, integerArray({12, 11})},
    {kuserdefault_MuteMicShortcut, Value("m")},
    {kuserdefault_MuteMicFlag, integerArray({12, 13})},
};

// Wraps the window's actions so that a refused click fails the test at once. Tests that expect a
// refusal call the `preferences_window` functions directly.
class GeneralPane : public PreferencesWindowTest {
 protected:
  // Takes the action as a function pointer, so recording and clearing share one check that the
  // click was accepted.
  void click(std::optional<std::string> (*control)(sim::World&, preferences_window::ShortcutRow),
             preferences_window::ShortcutRow row) {
    EXPECT_EQ(control(world.world(), row), std::nullopt);
  }
  void record(preferences_window::ShortcutRow row) {
    click(preferences_window::clickRecordShortcut, row);
  }
  void clear(preferences_window::ShortcutRow row) {
    click(preferences_window::clickClearShortcut, row);
  }
  void close() {
    EXPECT_EQ(preferences_window::closePreferencesWindow(world.world()), std::nullopt);
  }
  void clickChangeWallpaper() {
    EXPECT_EQ(preferences_window::clickChangeWallpaper(world.world()), std::nullopt);
  }
};

// Until the window has been opened, everything but "shown" is null. Afterwards the same fields
// hold the defaults, with launch at login already ticked.
TEST_F(GeneralPane, AFreshInstallationShowsNothingChosen) {
  launch();
  EXPECT_EQ(preferences(), nlohmann::json::parse(R"({
    "shown": false, "toggleLabel": null, "muteLabel": null, "toggleClearHidden": null,
    "muteClearHidden": null, "toggleBorder": null, "muteBorder": null, "wallpaperLabel": null,
    "launchAtLogin": null, "startOnMirrorOrShare": null, "recording": null})"));
  openPreferences();
  EXPECT_EQ(preferences(), nlohmann::json::parse(R"({
    "shown": true, "toggleLabel": "Record Shortcut", "muteLabel": "Record Shortcut",
    "toggleClearHidden": true, "muteClearHidden": true, "toggleBorder": "normal",
    "muteBorder": "normal", "wallpaperLabel": "Please select a Wallpaper",
    "launchAtLogin": true, "startOnMirrorOrShare": false, "recording": false})"));
  // A hidden button refuses the click and says why, so a test cannot press what a user could not
  // see.
  EXPECT_EQ(preferences_window::clickClearShortcut(world.world(),
                                                   preferences_window::ShortcutRow::toggle),
            "the Clear button of the presentation-mode row is hidden");
}

// What the pane shows for what is stored.
struct StoredCase {
  const char* what;
  Value::Dictionary settings;
  nlohmann::json shown;  // the parts of the "preferences" state to compare
};

// GoogleTest finds this function by argument-dependent lookup and prints the short description for
// a failed case instead of the struct's contents.
void PrintTo(const StoredCase& stored, std::ostream* out) {
  *out << stored.what;
}

class StoredSettings : public PreferencesWindowTest,
                       public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettings, AreShownWhenTheWindowOpens) {
  launch(GetParam().settings);
  openPreferences();
  const auto state = preferences();
  // Only the members named in the case are compared, so a case can leave out what it does not
  // concern.
  for (const auto& [key, value] : GetParam().shown.items()) EXPECT_EQ(state[key], value) << key;
}

// A row shows a shortcut only if at least one modifier code is valid. Codes 12 and 11 with "p"
// give "⌃⌘p", while "p" with no code, or "m" with only 10 and 15, counts as nothing recorded. The
// reverse does not hold: code 11 without key text still shows "⌘", and once only although it is
// stored twice. Values of the wrong type, such as the string "12" for the modifiers or a number
// for the wallpaper, are shown as if nothing were stored.
INSTANTIATE_TEST_SUITE_P(
    Preferences, StoredSettings,
    ::testing::Values(StoredCase{"both shortcuts",
                                 kBothShortcuts,
                                 {{"toggleLabel", "⌃⌘p"},
                                  {"toggleClearHidden", false},
                                  {"muteLabel", "⌃⌥m"},
                                  {"muteClearHidden", false}}},
                      StoredCase{"a key text without modifiers",
                                 {{kuserdefault_ToggleAppShortcut, Value("p")},
                                  {kuserdefault_ToggleAppFlag, integerArray({})}},
                                 {{"toggleLabel", "Record Shortcut"}, {"toggleClearHidden", true}}},
                      StoredCase{"modifier codes outside 11 to 14",
                                 {{kuserdefault_MuteMicShortcut, Value("m")},
                                  {kuserdefault_MuteMicFlag, integerArray({10, 15})}},
                                 {{"muteLabel", "Record Shortcut"}, {"muteClearHidden", true}}},
                      StoredCase{"a code twice and no key text",
                                 {{kuserdefault_ToggleAppFlag, integerArray({11, 11})}},
                                 {{"toggleLabel", "⌘"}, {"toggleClearHidden", false}}},
                      StoredCase{"modifiers that are no array of integers",
                                 {{kuserdefault_ToggleAppShortcut, Value("p")},
                                  {kuserdefault_ToggleAppFlag, Value("12")}},
                                 {{"toggleLabel", "Record Shortcut"}}},
                      StoredCase{"a wallpaper and launch at login off",
                                 {{kSelectedWallpaper, Value("/Users/me/Pictures/stage.png")},
                                  {kLaunchAtLogin, Value(false)}},
                                 {{"wallpaperLabel", "/Users/me/Pictures/stage.png"},
                                  {"launchAtLogin", false}}},
                      StoredCase{"a wallpaper that is no text",
                                 {{kSelectedWallpaper, Value(3)}},
                                 {{"wallpaperLabel", "Please select a Wallpaper"}}}));

TEST_F(GeneralPane, RecordOnOneRowWhileTheOtherCapturesRestoresTheOther) {
  launch(kBothShortcuts);
  openPreferences();
  record(preferences_window::ShortcutRow::toggle);
  auto state = preferences();
  EXPECT_EQ(state["toggleLabel"], "");
  EXPECT_EQ(state["toggleBorder"], "blue");
  EXPECT_EQ(state["toggleClearHidden"], true);
  EXPECT_EQ(state["recording"], true);
  // A row that is capturing gives up its own hot key, so only the mute shortcut is registered now.
  EXPECT_THAT(hotKeys(), ElementsAre(kControlOptionM));

  // Starting the second capture ends the first: the toggle row gets back its label, border and
  // Clear button, and its hot key is registered again while the mute row's is dropped.
  record(preferences_window::ShortcutRow::mute);
  state = preferences();
  EXPECT_EQ(state["toggleLabel"], "⌃⌘p");
  EXPECT_EQ(state["toggleBorder"], "normal");
  EXPECT_EQ(state["toggleClearHidden"], false);
  EXPECT_EQ(state["muteLabel"], "");
  EXPECT_EQ(state["muteBorder"], "blue");
  EXPECT_THAT(hotKeys(), ElementsAre(kControlCommandP));

  // The capture belongs to the mute row now.
  EXPECT_EQ(press("ctrl+opt+f5"), sim::KeyPressOutcome::keyWindow);
  // The new key must land in the mute setting alone. Had the first capture still been running, "p"
  // would have been replaced.
  EXPECT_EQ(stored(kuserdefault_MuteMicShortcut), Value("f5"));
  EXPECT_EQ(stored(kuserdefault_ToggleAppShortcut), Value("p"));
}

TEST_F(GeneralPane, ClosingTheWindowDuringACaptureRestoresAndRegistersAgain) {
  launch(kBothShortcuts);
  openPreferences();
  record(preferences_window::ShortcutRow::toggle);
  close();
  EXPECT_EQ(preferences()["shown"], false);
  EXPECT_EQ(preferences()["toggleLabel"], "⌃⌘p");
  // The order matters here. The mute hot key stayed registered during the capture, so the toggle
  // key, registered again on closing, comes after it.
  EXPECT_THAT(hotKeys(), ElementsAre(kControlOptionM, kControlCommandP));
  // No window takes key presses any more; the shortcut itself works again.
  EXPECT_EQ(press("ctrl+opt+f5"), sim::KeyPressOutcome::dropped);
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);
  EXPECT_EQ(stored(kuserdefault_ToggleAppShortcut), Value("p"));

  // Opening the window again does not resume the capture: the key press reaches the window but
  // leaves the stored shortcut as it was.
  openPreferences();
  EXPECT_EQ(preferences()["recording"], false);
  EXPECT_EQ(press("ctrl+opt+f5"), sim::KeyPressOutcome::keyWindow);
  EXPECT_EQ(stored(kuserdefault_ToggleAppShortcut), Value("p"));
}

TEST_F(GeneralPane, ClearRemovesBothSettingsAndDropsTheHotKeyAtOnce) {
  launch(kBothShortcuts);
  openPreferences();
  clear(preferences_window::ShortcutRow::toggle);
  EXPECT_FALSE(stored(kuserdefault_ToggleAppShortcut));
  EXPECT_FALSE(stored(kuserdefault_ToggleAppFlag));
  EXPECT_EQ(preferences()["toggleLabel"], "Record Shortcut");
  EXPECT_EQ(preferences()["toggleClearHidden"], true);
  EXPECT_THAT(hotKeys(), ElementsAre(kControlOptionM));
  // With its hot key gone, the combination is an ordinary key press and goes to the window in
  // front.
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::keyWindow);

  // Reopening shows that the cleared label comes from the stored settings and that the mute row
  // was not touched.
  close();
  openPreferences();
  EXPECT_EQ(preferences()["toggleLabel"], "Record Shortcut");
  EXPECT_EQ(preferences()["muteLabel"], "⌃⌥m");
}

TEST_F(GeneralPane, ClearingTheOtherRowLeavesACaptureRunning) {
  launch(kBothShortcuts);
  openPreferences();
  record(preferences_window::ShortcutRow::toggle);
  // Unlike Record, Clear on the other row does not end a capture, so the toggle row keeps its blue
  // border and takes the next key.
  clear(preferences_window::ShortcutRow::mute);
  EXPECT_EQ(preferences()["toggleBorder"], "blue");
  EXPECT_EQ(press("ctrl+opt+f5"), sim::KeyPressOutcome::keyWindow);
  EXPECT_EQ(stored(kuserdefault_ToggleAppShortcut), Value("f5"));
  EXPECT_FALSE(stored(kuserdefault_MuteMicShortcut));
  // Only the newly recorded shortcut is left, since the mute row was cleared during the capture.
  EXPECT_THAT(hotKeys(), ElementsAre(std::pair(kVK_F5, controlKey | optionKey)));
}

TEST_F(GeneralPane, ChoosingAnImageStoresItsPlainPathAndCancellingKeepsIt) {
  launch();
  openPreferences();
  clickChangeWallpaper();
  EXPECT_EQ(sim::worldState(world.world())["openPanel"],
            nlohmann::json::parse(R"({"message": "Please select an image", "prompt": "Select"})"));

  const std::string image = bundleResource("desktop-pictures/dusk.png");
  // The path goes through ".." and "." on its way to the same picture. What is stored must be the
  // plain form, equal to `image`.
  EXPECT_EQ(sim::chooseInOpenPanel(world.world(), bundleResource("desktop-pictures/../") +
                                                      "desktop-pictures/./dusk.png"),
            std::nullopt);
  EXPECT_EQ(sim::worldState(world.world())["openPanel"], nullptr);
  EXPECT_EQ(stored(kSelectedWallpaper), Value(image));
  EXPECT_EQ(preferences()["wallpaperLabel"], image);

  // The second panel is cancelled, which must keep the earlier choice rather than clear it.
  clickChangeWallpaper();
  EXPECT_TRUE(sim::cancelOpenPanel(world.world()));
  EXPECT_EQ(sim::worldState(world.world())["openPanel"], nullptr);
  EXPECT_EQ(stored(kSelectedWallpaper), Value(image));
  EXPECT_EQ(preferences()["wallpaperLabel"], image);
  // No panel is open any more, so there is nothing to cancel and the call returns false.
  EXPECT_FALSE(sim::cancelOpenPanel(world.world()));
}

TEST_F(GeneralPane, ThePanelRefusesWhatIsNoImageFile) {
  launch();
  openPreferences();
  clickChangeWallpaper();
  const std::string notAnImage = std::string(STAGECURTAIN_BUNDLE_PATH) + "/Contents/Info.plist";
  const std::string folder = bundleResource("desktop-pictures");
  const std::string missing = bundleResource("desktop-pictures/gone.png");
  // Each refusal names its own reason: a wrong file type, a folder, a missing file. The panel
  // stays open after all three and nothing is stored, so the user can still choose again.
  EXPECT_EQ(sim::chooseInOpenPanel(world.world(), notAnImage),
            notAnImage + " is not of a file type the panel allows");
  EXPECT_EQ(sim::chooseInOpenPanel(world.world(), folder),
            folder + " is a folder; the panel chooses files only");
  EXPECT_EQ(sim::chooseInOpenPanel(world.world(), missing), "nothing is at " + missing);
  EXPECT_NE(sim::worldState(world.world())["openPanel"], nullptr);
  EXPECT_FALSE(stored(kSelectedWallpaper));

  // The panel blocks the window until the user answers it.
  EXPECT_EQ(preferences_window::clickRecordShortcut(world.world(),
                                                    preferences_window::ShortcutRow::toggle),
            "a sheet or the file panel is in front of the preferences window");
  // While the panel is up, the key press is dropped instead of reaching the preferences window
  // behind it.
  EXPECT_EQ(press("ctrl+opt+f5"), sim::KeyPressOutcome::dropped);
  EXPECT_TRUE(sim::cancelOpenPanel(world.world()));
  EXPECT_EQ(preferences()["wallpaperLabel"], "Please select a Wallpaper");
  EXPECT_EQ(sim::chooseInOpenPanel(world.world(), notAnImage), "no file panel is on screen");
}

TEST_F(GeneralPane, TheCheckboxStoresAndAppliesLaunchAtLogin) {
  launch();
  // Braces around one string make a JSON array with one element, which is the form of the list of
  // login items.
  const nlohmann::json listed = {STAGECURTAIN_BUNDLE_PATH};
  // The launch alone has added the app to the login items, so the first click below unticks the
  // box.
  EXPECT_EQ(sim::worldState(world.world())["loginItems"], listed);
  openPreferences();

  EXPECT_EQ(preferences_window::clickLaunchAtLogin(world.world()), std::nullopt);
  EXPECT_EQ(preferences()["launchAtLogin"], false);
  EXPECT_EQ(stored(kLaunchAtLogin), Value(false));
  EXPECT_EQ(sim::worldState(world.world())["loginItems"], nlohmann::json::array());

  EXPECT_EQ(preferences_window::clickLaunchAtLogin(world.world()), std::nullopt);
  EXPECT_EQ(preferences()["launchAtLogin"], true);
  EXPECT_EQ(stored(kLaunchAtLogin), Value(true));
  EXPECT_EQ(sim::worldState(world.world())["loginItems"], listed);
}

// Ticked, the mirrored-or-shared preference starts presentation mode for a mirror set at once,
// without a relaunch; unticked, the next one starts nothing.
TEST_F(GeneralPane, TheMirroredOrSharedCheckboxIsStoredAndTakesEffectAtOnce) {
  // The second screen is there before the launch, so that screens 0 and 1 can be mirrored later.
  world->displays().addScreen(1920, 1080, 1);
  launch();
  openPreferences();
  EXPECT_EQ(preferences_window::clickStartOnMirrorOrShare(world.world()), std::nullopt);
  EXPECT_EQ(preferences()["startOnMirrorOrShare"], true);
  EXPECT_EQ(stored("kUserdefaultsStartOnMirrorOrShare"), Value(true));
  // Lets a second pass before reading, so that the app has reacted to the screen change. A null
  // reason stands for no presentation mode.
  auto presentationReason = [&] {
    world->wait(1);
    return nlohmann::json(consoleState(world.world())["presentation"]["reason"]);
  };
  ASSERT_EQ(world->displays().mirror(0, 1), std::nullopt);
  EXPECT_EQ(presentationReason(), "mirrored");
  // The mirror set is undone so that the next call to `mirror` is a new change for the app to
  // react to, this time with the box unticked.
  world->displays().unmirror();
  EXPECT_EQ(presentationReason(), nullptr);

  EXPECT_EQ(preferences_window::clickStartOnMirrorOrShare(world.world()), std::nullopt);
  EXPECT_EQ(stored("kUserdefaultsStartOnMirrorOrShare"), Value(false));
  ASSERT_EQ(world->displays().mirror(0, 1), std::nullopt);
  EXPECT_EQ(presentationReason(), nullptr);
}

// An ordinary window goes when the app is hidden and comes back when it is active again; it
// stays when another app is activated, since it does not hide on deactivation.
TEST_F(GeneralPane, TheWindowGoesWithTheHiddenAppAndComesBackWithIt) {
  launch();
  openPreferences();
  ASSERT_TRUE(sim::activateOtherApplication(world.world(), "Safari"));
  EXPECT_EQ(preferences()["shown"], true);
  sim::hideApp(world.world());
  EXPECT_EQ(preferences()["shown"], false);
  // Opening the preferences also makes the hidden app visible again, which the last check
  // confirms.
  openPreferences();
  EXPECT_EQ(preferences()["shown"], true);
  EXPECT_FALSE(sim::appIsHidden(world.world()));
}

// Covers both ways of having no window: one that was never opened since the launch and one that
// was opened and closed.
TEST_F(GeneralPane, ItsControlsNeedTheWindowOnScreen) {
  launch();
  const std::string notShown = "the preferences window is not on screen";
  EXPECT_EQ(
      preferences_window::clickRecordShortcut(world.world(), preferences_window::ShortcutRow::mute),
      notShown);
  openPreferences();
  close();
  EXPECT_EQ(preferences_window::clickLaunchAtLogin(world.world()), notShown);
  EXPECT_EQ(preferences_window::clickChangeWallpaper(world.world()), notShown);
  EXPECT_EQ(preferences_window::closePreferencesWindow(world.world()), notShown);
  // A refused click must have no effect, so the setting still has the value written at launch.
  EXPECT_EQ(stored(kLaunchAtLogin), Value(true));
}

// A whole session from a fresh start: both shortcuts recorded, a wallpaper chosen, then the
// shortcuts used from anywhere.
TEST_F(GeneralPane, RecordedShortcutsAndTheChosenWallpaperWorkEndToEnd) {
  // The wallpaper switch is stored as on before the launch, so that starting presentation mode
  // below also changes the desktop picture.
  launch({{kUserdefaultsToggleWallpaper, Value(true)}});
  openPreferences();
  record(preferences_window::ShortcutRow::toggle);
  // During a capture the combination goes to the window. After closing, the same keys are reported
  // as a hot key, which shows that the recording was registered without a relaunch.
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::keyWindow);
  record(preferences_window::ShortcutRow::mute);
  EXPECT_EQ(press("ctrl+opt+m"), sim::KeyPressOutcome::keyWindow);
  clickChangeWallpaper();
  const std::string image = bundleResource("desktop-pictures/meadow.png");
  EXPECT_EQ(sim::chooseInOpenPanel(world.world(), image), std::nullopt);
  close();

  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);
  world->wait(2);
  const auto state = sim::worldState(world.world());
  EXPECT_EQ(state["statusItem"]["image"], "logo-active-small");
  EXPECT_EQ(state["screens"][0]["desktopPicture"], image);

  EXPECT_EQ(press("ctrl+opt+m"), sim::KeyPressOutcome::hotKey);
  EXPECT_EQ(sim::worldState(world.world())["audio"]["inputVolume"], 0);
  const auto notifications = sim::worldState(world.world())["notifications"];
  // Stops the test when there is no notification, because `back` on an empty array is undefined.
  ASSERT_FALSE(notifications.empty());
  EXPECT_EQ(notifications.back()["text"], "Mic muted");

  // The next launch registers both again.
  world.relaunch();
  // At a launch the toggle shortcut is registered before the mute one, so the order differs from
  // that after an interrupted capture.
  EXPECT_THAT(hotKeys(), ElementsAre(kControlCommandP, kControlOptionM));
  EXPECT_THAT(alertsOnScreen(), IsEmpty());
}

}  // namespace
