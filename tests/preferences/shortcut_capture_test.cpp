/*
 * Records global shortcuts in a simulated preferences window and checks what comes of them. A test
 * clicks a row's record button, presses a key combination, and reads the result back from the
 * stored settings, the window's state, the alerts on screen and the registered hot keys. An
 * accepted press ends the capture, while a refused one raises an alert and leaves the row
 * capturing. The alert must be answered before another press gets through. Printed output is gone
 * once it has been taken, so leftovers are taken away before the press whose lines are compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/settings_keys.h"
#include "console/sim/preferences_actions.h"
#include "hotkeys/key.h"
#include "platform/carbon_keys.h"
#include "platform/event.h"
#include "platform/responder.h"
#include "platform/sim/event_manager.h"
#include "tests/support/preferences_window.h"

using namespace mac;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The preferences window on screen, its presentation-mode row capturing.
class ShortcutCapture : public PreferencesWindowTest {
 protected:
  // No row captures yet after this; a test starts that with record(). Taking the output here drops
  // what the launch and the opening of the window printed, so later comparisons see key presses
  // only.
  ShortcutCapture() {
    launch();
    openPreferences();
    world->takeOutput();
  }

  // A std::nullopt from the click means that it went through. The output of the click is dropped
  // for the same reason as in the constructor.
  void record(preferences_window::ShortcutRow row) {
    EXPECT_EQ(preferences_window::clickRecordShortcut(world.world(), row), std::nullopt);
    world->takeOutput();
  }

  // Looks at the key text and the modifier codes of both rows, so a shortcut that was stored
  // halfway, or under the wrong row, also counts as stored.
  bool nothingStored() {
    return !stored(kuserdefault_ToggleAppShortcut) && !stored(kuserdefault_ToggleAppFlag) &&
           !stored(kuserdefault_MuteMicShortcut) && !stored(kuserdefault_MuteMicFlag);
  }
};

TEST_F(ShortcutCapture, RefusesTheKeysCommandAloneKeepsAndGoesOnCapturing) {
  // Recording starts once, before the loop. The later presses are refused only if the capture has
  // survived each refusal before them.
  record(preferences_window::ShortcutRow::toggle);
  // Every key of the list, Return and an upper-case C (caps lock) among them.
  const char* refused[] = {"cmd+c",      "cmd+v", "cmd+z",     "cmd+f",          "cmd+comma",
                           "cmd+h",      "cmd+q", "cmd+n",     "cmd+a",          "cmd+x",
                           "cmd+return", "cmd+m", "cmd+minus", "cmd+keypadplus", "caps+cmd+c"};
  for (const char* combo : refused) {
    SCOPED_TRACE(combo);
    EXPECT_EQ(press(combo), sim::KeyPressOutcome::keyWindow);
    EXPECT_THAT(alertsOnScreen(), ElementsAre(kDifferentCombination));
    // A capturing row has an empty label. A row without a shortcut that is not capturing reads
    // "Record Shortcut" instead.
    EXPECT_EQ(preferences()["toggleLabel"], "");
    EXPECT_EQ(preferences()["recording"], true);
    // The sheet takes the keys until the user answers it.
    EXPECT_EQ(press("cmd+shift+q"), sim::KeyPressOutcome::dropped);
    // Without this answer the next combination of the loop would be dropped by the sheet and never
    // reach the window.
    answerAlert();
    EXPECT_TRUE(nothingStored());
  }
  EXPECT_THAT(hotKeys(), IsEmpty());

  // The same combination that was dropped while the sheet was up is now accepted, with no new
  // click on the record button.
  EXPECT_EQ(press("cmd+shift+q"), sim::KeyPressOutcome::keyWindow);
  EXPECT_THAT(alertsOnScreen(), IsEmpty());
  EXPECT_EQ(stored(kuserdefault_ToggleAppShortcut), Value("Q"));
  // The stored modifier codes are 12 for Control, 13 for Option, 14 for Shift and 11 for Command,
  // in that order. Shift and Command thus give {14, 11}, and the label shows its symbols in the
  // same order, "⇧⌘".
  EXPECT_EQ(stored(kuserdefault_ToggleAppFlag), integerArray({14, 11}));
  EXPECT_EQ(preferences()["toggleLabel"], "⇧⌘Q");
  EXPECT_EQ(preferences()["recording"], false);
  // The registered hot key is a pair of virtual key code and Carbon modifier mask, so here the
  // modifiers are bits joined with |, not the codes 14 and 11 of the settings.
  EXPECT_THAT(hotKeys(), ElementsAre(std::pair(kVK_ANSI_Q, cmdKey | shiftKey)));
}

TEST_F(ShortcutCapture, IgnoresAPressWithoutModifiersAndEscapeDoesNotCancel) {
  record(preferences_window::ShortcutRow::toggle);
  EXPECT_EQ(press("a"), sim::KeyPressOutcome::keyWindow);
  // Caps lock does not count as a modifier, so this press is ignored just like the plain "a".
  EXPECT_EQ(press("caps+b"), sim::KeyPressOutcome::keyWindow);
  EXPECT_EQ(press("escape"), sim::KeyPressOutcome::keyWindow);
  // Each press prints its virtual key code even when it is ignored: 0 for A, 11 for B and 53 for
  // Escape, which adds "ESC". The 11 is a key code here and has nothing to do with the stored code
  // for Command.
  EXPECT_THAT(world->takeOutput(), ElementsAre("0", "11", "53", "ESC"));
  EXPECT_TRUE(nothingStored());
  EXPECT_THAT(alertsOnScreen(), IsEmpty());
  EXPECT_EQ(preferences()["recording"], true);

  // Escape with a modifier is a shortcut like any other.
  EXPECT_EQ(press("ctrl+escape"), sim::KeyPressOutcome::keyWindow);
  // Only the lines of the last press are left, because the earlier takeOutput() removed those of
  // the first three.
  EXPECT_THAT(world->takeOutput(), ElementsAre("53", "ESC"));
  EXPECT_EQ(stored(kuserdefault_ToggleAppShortcut), Value("⎋"));
  EXPECT_EQ(stored(kuserdefault_ToggleAppFlag), integerArray({12}));
}

TEST_F(ShortcutCapture, WithoutACaptureAKeyPressChangesNothing) {
  EXPECT_EQ(press("ctrl+opt+f5"), sim::KeyPressOutcome::keyWindow);
  // The window handles the press and prints the code of F5, 96, although no row is capturing. The
  // output alone therefore does not show that something was recorded.
  EXPECT_THAT(world->takeOutput(), ElementsAre("96"));
  EXPECT_TRUE(nothingStored());
  EXPECT_THAT(hotKeys(), IsEmpty());
  EXPECT_EQ(preferences()["toggleLabel"], "Record Shortcut");
  EXPECT_EQ(preferences()["muteLabel"], "Record Shortcut");
}

// What an accepted key press stores, shows and registers.
struct AcceptedCase {
  const char* combo;
  preferences_window::ShortcutRow row;
  // The text stored for the key. Shift does not change it for punctuation: shift+cmd+comma stores
  // ",", not the "<" a US keyboard types.
  const char* keyText;
  // The modifier codes in stored order, whatever the order in `combo`: "cmd+ctrl+opt+shift+f12"
  // still gives {12, 13, 14, 11}.
  std::vector<std::int64_t> codes;
  const char* label;
  // The virtual key code and the Carbon modifier mask expected at registration.
  std::pair<int, int> hotKey;
  // The lines printed by the press, the key code first. Some Command combinations add a second
  // line: cmd+r prints "15" and "CMD + r", while opt+cmd+q prints only "12".
  std::vector<std::string> output;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// AcceptedCase. A failing case is then reported by its combination instead of a dump of the
// struct.
void PrintTo(const AcceptedCase& accepted, std::ostream* out) {
  *out << accepted.combo;
}

class AcceptedPress : public ShortcutCapture, public ::testing::WithParamInterface<AcceptedCase> {};

TEST_P(AcceptedPress, StoresShowsAndRegistersTheShortcut) {
  const AcceptedCase& accepted = GetParam();
  // Selects the settings keys and state names of the recorded row. The other row's label is
  // checked with the opposite choice, which catches a shortcut shown in the wrong row.
  const bool mute = accepted.row == preferences_window::ShortcutRow::mute;
  record(accepted.row);
  EXPECT_EQ(press(accepted.combo), sim::KeyPressOutcome::keyWindow);
  EXPECT_EQ(world->takeOutput(), accepted.output);

  const auto keyTextKey = mute ? kuserdefault_MuteMicShortcut : kuserdefault_ToggleAppShortcut;
  const auto flagsKey = mute ? kuserdefault_MuteMicFlag : kuserdefault_ToggleAppFlag;
  EXPECT_EQ(stored(keyTextKey), Value(accepted.keyText));
  EXPECT_EQ(stored(flagsKey), integerArray(accepted.codes));
  const auto state = preferences();
  EXPECT_EQ(state[mute ? "muteLabel" : "toggleLabel"], accepted.label);
  EXPECT_EQ(state[mute ? "muteClearHidden" : "toggleClearHidden"], false);
  EXPECT_EQ(state[mute ? "muteBorder" : "toggleBorder"], "normal");
  EXPECT_EQ(state[mute ? "toggleLabel" : "muteLabel"], "Record Shortcut");
  EXPECT_EQ(state["recording"], false);
  // ElementsAre also fixes the number of entries, so exactly one hot key may be registered.
  EXPECT_THAT(hotKeys(), ElementsAre(accepted.hotKey));

  // The capture is over: the same press is now the shortcut itself.
  EXPECT_EQ(press(accepted.combo), sim::KeyPressOutcome::hotKey);
}

// Reading the first case: ctrl+opt+f5 prints 96, stores "f5" with {12, 13}, shows "⌃⌥f5" and
// registers kVK_F5 with the Control and Option bits.
INSTANTIATE_TEST_SUITE_P(UsKeyboard, AcceptedPress,
                         ::testing::Values(AcceptedCase{"ctrl+opt+f5",
                                                        preferences_window::ShortcutRow::toggle,
                                                        "f5",
                                                        {12, 13},
                                                        "⌃⌥f5",
                                                        {kVK_F5, controlKey | optionKey},
                                                        {"96"}},
                                           AcceptedCase{"shift+cmd+comma",
                                                        preferences_window::ShortcutRow::toggle,
                                                        ",",
                                                        {14, 11},
                                                        "⇧⌘,",
                                                        {kVK_ANSI_Comma, shiftKey | cmdKey},
                                                        {"43", "CMD + ,"}},
                                           AcceptedCase{"cmd+shift+period",
                                                        preferences_window::ShortcutRow::mute,
                                                        ".",
                                                        {14, 11},
                                                        "⇧⌘.",
                                                        {kVK_ANSI_Period, shiftKey | cmdKey},
                                                        {"47"}},
                                           AcceptedCase{"cmd+r",
                                                        preferences_window::ShortcutRow::mute,
                                                        "r",
                                                        {11},
                                                        "⌘r",
                                                        {kVK_ANSI_R, cmdKey},
                                                        {"15", "CMD + r"}},
                                           AcceptedCase{"cmd+opt+slash",
                                                        preferences_window::ShortcutRow::toggle,
                                                        "/",
                                                        {13, 11},
                                                        "⌥⌘/",
                                                        {kVK_ANSI_Slash, optionKey | cmdKey},
                                                        {"44", "CMD + /"}},
                                           AcceptedCase{"cmd+ctrl+opt+shift+f12",
                                                        preferences_window::ShortcutRow::mute,
                                                        "f12",
                                                        {12, 13, 14, 11},
                                                        "⌃⌥⇧⌘f12",
                                                        {kVK_F12, controlKey | optionKey |
                                                                      shiftKey | cmdKey},
                                                        {"111"}},
                                           // Command with option is no longer Command alone.
                                           AcceptedCase{"opt+cmd+q",
                                                        preferences_window::ShortcutRow::toggle,
                                                        "q",
                                                        {13, 11},
                                                        "⌥⌘q",
                                                        {kVK_ANSI_Q, optionKey | cmdKey},
                                                        {"12"}}));

// Hands key presses to the key window; when `combo` comes, another application takes hold of
// it first, so that the app's registration of it is refused.
class TakenWhilePressed : public NSResponder {
 public:
  // The world is kept by reference and must outlive this responder; the wrapped key window is
  // shared, so it stays alive as long as the wrapper does.
  TakenWhilePressed(sim::World& world, std::shared_ptr<NSResponder> keyWindow, sim::KeyStroke combo)
      : world_(world), keyWindow_(std::move(keyWindow)), combo_(combo) {}

  void keyDown(const std::shared_ptr<NSEvent>& event) override {
    // The reservation has to come before the press is forwarded, since the app registers the hot
    // key while it handles the press. Only the key code is compared, so the key with other
    // modifiers also triggers the reservation of `combo_`.
    if (event->keyCode() == combo_.keyCode) world_.eventManager().reserve(combo_);
    keyWindow_->keyDown(event);
  }

 private:
  sim::World& world_;
  std::shared_ptr<NSResponder> keyWindow_;
  sim::KeyStroke combo_;
};

// Puts a TakenWhilePressed in front of the world's key window for the presses that follow. Calls
// stack up: after a second call, a press passes the newer wrapper first and then the older one,
// each watching for its own combination.
void takenWhilePressed(sim::World& world, const std::string& combo) {
  std::string error;
  // The result is dereferenced at once, so `combo` must be a combination that parseKeyStroke()
  // accepts.
  const sim::KeyStroke stroke = *sim::parseKeyStroke(combo, error);
  // This has to be a reference: the assignment below must replace the world's own route, not a
  // local copy.
  auto& route = sim::keyWindowResponder(world);
  // The capture copies the old route before the assignment replaces it. Capturing `route` by
  // reference would make the new function call itself without end.
  route = [&world, stroke, keyWindow = route]() -> std::shared_ptr<NSResponder> {
    auto responder = keyWindow();
    // With no key window there is nothing to wrap, and the null result is passed on as the old
    // route gave it.
    if (!responder) return nullptr;
    return std::make_shared<TakenWhilePressed>(world, responder, stroke);
  };
}

TEST_F(ShortcutCapture, ARefusedRegistrationKeepsWhatWasStoredAndCapturesTheSameRowAgain) {
  takenWhilePressed(world.world(), "ctrl+opt+1");
  record(preferences_window::ShortcutRow::mute);

  EXPECT_EQ(press("ctrl+opt+1"), sim::KeyPressOutcome::keyWindow);
  EXPECT_THAT(alertsOnScreen(), ElementsAre(kDifferentCombination));
  // The settings are written only for a registration that succeeds, so the refused combination
  // leaves no trace in them.
  EXPECT_TRUE(nothingStored());
  auto state = preferences();
  EXPECT_EQ(state["muteLabel"], "");
  EXPECT_EQ(state["muteClearHidden"], true);
  EXPECT_EQ(state["recording"], true);
  EXPECT_THAT(hotKeys(), IsEmpty());

  answerAlert();
  state = preferences();
  EXPECT_EQ(state["muteLabel"], "");
  // The blue border marks the row that is capturing. It is the mute row again, and the toggle row
  // keeps its normal border.
  EXPECT_EQ(state["muteBorder"], "blue");
  EXPECT_EQ(state["muteClearHidden"], true);
  EXPECT_EQ(state["toggleBorder"], "normal");
  EXPECT_EQ(state["recording"], true);

  // This press is taken without another click on the record button, which shows that answering the
  // alert resumed the capture.
  EXPECT_EQ(press("ctrl+opt+f6"), sim::KeyPressOutcome::keyWindow);
  EXPECT_EQ(stored(kuserdefault_MuteMicShortcut), Value("f6"));
  EXPECT_EQ(preferences()["muteLabel"], "⌃⌥f6");
  EXPECT_THAT(hotKeys(), ElementsAre(std::pair(kVK_F6, controlKey | optionKey)));
  EXPECT_FALSE(stored(kuserdefault_ToggleAppShortcut));

  // Refused over a shortcut that works: closing the window gives that one back, no alert comes
  // again, and the next launch registers it.
  takenWhilePressed(world.world(), "ctrl+opt+2");
  // The row now holds ⌃⌥f6. The refusal that follows must leave both its stored text and its codes
  // {12, 13} as they are.
  record(preferences_window::ShortcutRow::mute);
  EXPECT_EQ(press("ctrl+opt+2"), sim::KeyPressOutcome::keyWindow);
  EXPECT_THAT(alertsOnScreen(), ElementsAre(kDifferentCombination));
  answerAlert();
  EXPECT_EQ(stored(kuserdefault_MuteMicShortcut), Value("f6"));
  EXPECT_EQ(stored(kuserdefault_MuteMicFlag), integerArray({12, 13}));
  EXPECT_EQ(preferences_window::closePreferencesWindow(world.world()), std::nullopt);
  EXPECT_THAT(alertsOnScreen(), IsEmpty());
  // Closing the window during the capture registers the stored shortcut again, so ⌃⌥f6 works even
  // before the relaunch.
  EXPECT_THAT(hotKeys(), ElementsAre(std::pair(kVK_F6, controlKey | optionKey)));
  world.relaunch();
  EXPECT_THAT(alertsOnScreen(), IsEmpty());
  EXPECT_THAT(hotKeys(), ElementsAre(std::pair(kVK_F6, controlKey | optionKey)));
}

// Keys that reach no window as a press of their own: the modifiers change the flags, and the
// volume keys type nothing.
bool isRecordable(Key key) {
  // The range check relies on the modifier keys standing next to each other in Key, from command
  // to capsLock. A key placed between them would be skipped by the tests without notice.
  if (key >= Key::command && key <= Key::capsLock) return false;
  return key != Key::volumeUp && key != Key::volumeDown && key != Key::mute;
}

// Only the start of the line is compared, so whatever follows "Pressed at " does not matter.
bool firedTheToggleAction(const std::vector<std::string>& output) {
  return std::ranges::any_of(
      output, [](const std::string& line) { return line.starts_with("Pressed at "); });
}

// The parameter is the modifier part of the combination. One test instance goes through the whole
// list of keys with it.
class EveryKey : public ShortcutCapture, public ::testing::WithParamInterface<const char*> {};

// Whatever key is recorded, pressing the combination afterwards is the shortcut, also after
// the next launch has loaded it from the settings.
TEST_P(EveryKey, RecordedWithModifiersFiresTheActionWhenPressed) {
  const std::string modifiers = GetParam();
  for (std::size_t index = 0; index < keyCount; ++index) {
    // The cast needs the values of Key to run from 0 to keyCount - 1 without gaps.
    const Key key = static_cast<Key>(index);
    if (!isRecordable(key)) continue;
    const std::string combo = modifiers + "+" + std::string(acceptedNames(key).front());
    SCOPED_TRACE(combo);
    record(preferences_window::ShortcutRow::toggle);
    // ASSERT ends the test here, because a failed recording would leave a capture or an alert
    // behind and spoil the passes for the remaining keys.
    ASSERT_EQ(press(combo), sim::KeyPressOutcome::keyWindow);
    ASSERT_THAT(alertsOnScreen(), IsEmpty());
    EXPECT_EQ(preferences()["recording"], false);
    // Drops the output of the recording, so that a "Pressed at " line found below can only come
    // from the next press.
    world->takeOutput();
    EXPECT_EQ(press(combo), sim::KeyPressOutcome::hotKey);
    EXPECT_TRUE(firedTheToggleAction(world->takeOutput()));

    world.relaunch();
    EXPECT_THAT(alertsOnScreen(), IsEmpty());
    world->takeOutput();
    EXPECT_EQ(press(combo), sim::KeyPressOutcome::hotKey);
    EXPECT_TRUE(firedTheToggleAction(world->takeOutput()));
    // The next pass clicks a row again, and after the relaunch the window has to be opened for
    // that.
    openPreferences();
  }
}

// Each set has at least two modifiers, since Command alone or Shift alone is refused with some
// keys, such as cmd+c and shift+a.
INSTANTIATE_TEST_SUITE_P(ModifierSets, EveryKey,
                         ::testing::Values("ctrl+opt", "shift+cmd", "ctrl+shift+opt+cmd"));

// A key press that would land on another key, or take what others keep, is refused: the alert,
// nothing stored, and the capture goes on.
TEST_F(ShortcutCapture, RefusesWhatItCannotNameAndWhatTypingOrTheSystemKeeps) {
  record(preferences_window::ShortcutRow::toggle);
  const char* refused[] = {// Command alone with what the system keeps, whatever the key typed.
                           "cmd+keypadminus", "cmd+c",
                           // Shift alone with a key that types.
                           "shift+a", "shift+1", "shift+slash", "shift+space", "shift+keypad5",
                           "shift+keypadmultiply",
                           // Shift alone with a key that selects text or starts a new line.
                           "shift+uparrow", "shift+downarrow", "shift+leftarrow",
                           "shift+rightarrow", "shift+return", "shift+tab", "shift+delete",
                           "shift+forwarddelete", "shift+home", "shift+end", "shift+pageup",
                           "shift+pagedown",
                           // A key no shortcut can name: the ISO keyboard's section key.
                           "ctrl+opt+section"};
  for (const char* combo : refused) {
    SCOPED_TRACE(combo);
    EXPECT_EQ(press(combo), sim::KeyPressOutcome::keyWindow);
    EXPECT_THAT(alertsOnScreen(), ElementsAre(kDifferentCombination));
    EXPECT_EQ(preferences()["recording"], true);
    answerAlert();
    EXPECT_TRUE(nothingStored());
  }
  EXPECT_THAT(hotKeys(), IsEmpty());

  // Shift alone is fine with a key that neither types nor edits text.
  for (const char* combo : {"shift+f13", "shift+f5", "shift+escape", "shift+keypadenter",
                            "shift+help", "shift+keypadclear"}) {
    SCOPED_TRACE(combo);
    // Unlike in the loop above, each press here is accepted and ends the capture, so every pass
    // has to start a new one.
    record(preferences_window::ShortcutRow::toggle);
    EXPECT_EQ(press(combo), sim::KeyPressOutcome::keyWindow);
    EXPECT_THAT(alertsOnScreen(), IsEmpty());
    EXPECT_EQ(preferences()["recording"], false);
  }
}

// The key text names the key pressed: what it typed where that names it, else a name of its
// own. Command with an arrow, Escape, Delete or the keypad's Enter is no longer Command-A.
TEST_F(ShortcutCapture, StoresTheNameOfTheKeyPressed) {
  // Letters keep the case they were typed in, so Shift with A gives "A", but Shift with 1 gives
  // "1" and not "!". The quote key gives the same text with and without Shift, and "keypad1" stays
  // distinct from the "1" of the top row.
  const std::pair<const char*, const char*> cases[] = {
      {"shift+cmd+1", "1"},
      {"shift+cmd+a", "A"},
      {"shift+cmd+quote", "\""},
      {"cmd+quote", "\""},
      {"ctrl+opt+keypad1", "keypad1"},
      {"cmd+uparrow", "↑"},
      {"cmd+escape", "⎋"},
      {"cmd+delete", "⌫"},
      {"cmd+keypadenter", "keypadenter"},
      {"ctrl+opt+f13", "f13"},
      {"ctrl+opt+forwarddelete", "⌦"},
      {"ctrl+shift+tab", "⇥"},
  };
  for (const auto& [combo, keyText] : cases) {
    SCOPED_TRACE(combo);
    record(preferences_window::ShortcutRow::toggle);
    EXPECT_EQ(press(combo), sim::KeyPressOutcome::keyWindow);
    EXPECT_EQ(stored(kuserdefault_ToggleAppShortcut), Value(keyText));
  }
  // Twelve shortcuts were recorded in the same row and only the last is registered, so each
  // recording released the one before it.
  EXPECT_THAT(hotKeys(), ElementsAre(std::pair(kVK_Tab, controlKey | shiftKey)));
}

// The mute shortcut is held by another application when the app starts.
class RefusedAtLaunch : public PreferencesWindowTest {
 protected:
  // The reservation is part of the world's description, so it exists before the app first
  // registers its hot keys. ShortcutCapture would not do as a base, because its constructor
  // already launches the app without stored settings.
  RefusedAtLaunch() : PreferencesWindowTest({{"reservedHotKeys", {"ctrl+opt+m"}}}) {}
};

TEST_F(RefusedAtLaunch, DismissingTheAlertStartsNoCaptureAndKeepsTheOtherShortcut) {
  launch({{kuserdefault_ToggleAppShortcut, Value("p")},
          {kuserdefault_ToggleAppFlag, integerArray({12, 11})},
          {kuserdefault_MuteMicShortcut, Value("m")},
          {kuserdefault_MuteMicFlag, integerArray({12, 13})}});
  EXPECT_THAT(alertsOnScreen(), ElementsAre(kDifferentCombination));
  answerAlert();
  // The refused mute shortcut does not keep the toggle shortcut from being registered.
  EXPECT_THAT(hotKeys(), ElementsAre(std::pair(kVK_ANSI_P, controlKey | cmdKey)));
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);

  openPreferences();
  const auto state = preferences();
  // Dismissing this alert must not start a capture, unlike dismissing one that was raised while
  // recording.
  EXPECT_EQ(state["recording"], false);
  EXPECT_EQ(state["toggleLabel"], "⌃⌘p");
  // The label comes from the stored shortcut, which outlives the refusal although it is not
  // registered.
  EXPECT_EQ(state["muteLabel"], "⌃⌥m");
}

}  // namespace
