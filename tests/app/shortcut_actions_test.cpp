#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app_delegate.h"
#include "common/globals.h"
#include "controls/c_toggle_button.h"
#include "hotkeys/hot_key.h"
#include "platform/carbon_keys.h"
#include "platform/event.h"
#include "platform/responder.h"
#include "platform/sim/alert.h"
#include "platform/sim/event_manager.h"
#include "platform/sim/keyboard.h"
#include "platform/sim/world.h"
#include "platform/sim/world_state.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

using ::testing::ElementsAre;

// The app's key window, as far as key presses go.
class KeyWindow : public NSResponder {
 public:
  // Records the event and passes it no further, so the list holds exactly what reached the window,
  // in order.
  void keyDown(const std::shared_ptr<NSEvent>& event) override { keyDowns.push_back(event); }
  std::vector<std::shared_ptr<NSEvent>> keyDowns;
};

// A combination that does not parse is reported as a failure with the parser's reason, and an
// empty stroke is returned so that the test can run on.
sim::KeyStroke stroke(const std::string& combo) {
  std::string error;
  auto parsed = sim::parseKeyStroke(combo, error);
  EXPECT_TRUE(parsed) << combo << ": " << error;
  return parsed.value_or(sim::KeyStroke{});
}

class ShortcutActions : public ::testing::Test {
 protected:
  ShortcutActions() { world->launchApp(); }

  // As the preferences and the launch do: fill the working pair, then register.
  void registerShortcut(void (AppDelegate::*registration)(const Id&), const std::string& key,
                        NSEventModifierFlags flags) {
    // The registration takes no key of its own: it reads the global pair, so both halves must be
    // set before the call, or it would register what an earlier recording left there.
    world->act([&] {
      currentRecordingKey() = key;
      currentRecordingFlags() = flags;
      (*appDelegate().*registration)(nullptr);
    });
  }

  sim::KeyPressOutcome press(const std::string& combo) {
    return sim::pressKey(world.world(), stroke(combo));
  }

  std::shared_ptr<KeyWindow> openKeyWindow() {
    auto window = std::make_shared<KeyWindow>();
    // The world holds a function that owns the window, so the window stays alive even if the test
    // drops its pointer. Until this is called there is no key window.
    world->act([&] { sim::keyWindowResponder(world.world()) = [window] { return window; }; });
    return window;
  }

  bool presentationModeOn() {
    bool on = false;
    world->act([&] {
      auto controller = mainViewController();
      controller->view();  // the switches exist once the view has loaded
      on = controller->toggleButtonPresentationMode.lock()->isOn();
    });
    return on;
  }

  std::vector<std::string> pressedLines() {
    std::vector<std::string> lines;
    // Takes all of the output and keeps the lines that begin with the prefix; the others are gone
    // for later checks.
    for (auto& line : world->takeOutput()) {
      if (line.rfind("Pressed at ", 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  AppWorld world;
};

constexpr NSEventModifierFlags controlCommand =
    NSEventModifierFlagControl | NSEventModifierFlagCommand;
constexpr NSEventModifierFlags controlOption =
    NSEventModifierFlagControl | NSEventModifierFlagOption;

TEST_F(ShortcutActions, TheToggleShortcutTurnsPresentationModeOnAndOff) {
  // A capital "P" names the same key as "p". Key code 35 is the P key, and 4352 is Carbon's
  // control (4096) plus command (256).
  registerShortcut(&AppDelegate::register_ToggleApp, "P", controlCommand);
  EXPECT_EQ(sim::worldState(world.world())["hotkeys"], nlohmann::json::parse(R"([
    {"signature": "Tmbl", "id": 1, "keyCode": 35, "modifiers": 4352}
  ])"));
  world->takeOutput();

  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);
  EXPECT_TRUE(presentationModeOn());
  // Moves the clock so that the two presses can be told apart by their times. The second spells
  // the combination in another order and case and must still match.
  world->wait(2);
  EXPECT_EQ(press("cmd+ctrl+P"), sim::KeyPressOutcome::hotKey);
  EXPECT_FALSE(presentationModeOn());
  EXPECT_THAT(pressedLines(), ElementsAre("Pressed at 2026-12-18 09:00:00 +0000",
                                          "Pressed at 2026-12-18 09:00:02 +0000"));
}

TEST_F(ShortcutActions, TheMuteShortcutSaysWhenItIsPressed) {
  registerShortcut(&AppDelegate::register_MuteMic, "f5", controlOption);
  world->takeOutput();
  EXPECT_EQ(press("ctrl+opt+f5"), sim::KeyPressOutcome::hotKey);
  EXPECT_THAT(pressedLines(), ElementsAre("Pressed at 2026-12-18 09:00:00 +0000"));
  // The two shortcuts must not be mixed up: the mute key leaves presentation mode as it was.
  EXPECT_FALSE(presentationModeOn());
}

TEST_F(ShortcutActions, RegisteringAgainReplacesTheOldHotKey) {
  auto window = openKeyWindow();
  registerShortcut(&AppDelegate::register_ToggleApp, "p", controlCommand);
  registerShortcut(&AppDelegate::register_ToggleApp, "o", controlCommand);

  // One entry is left, and its id of 2 shows that it is a new hot key, not the first one changed
  // in place.
  auto registered = sim::registeredHotKeys(world.world());
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].hotKeyID.id, 2u);
  EXPECT_EQ(registered[0].keyCode, kVK_ANSI_O);

  // The old combination is an ordinary key press again, so it goes to the window; without a key
  // window it would be dropped.
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::keyWindow);
  EXPECT_FALSE(presentationModeOn());
  EXPECT_EQ(press("ctrl+cmd+o"), sim::KeyPressOutcome::hotKey);
  EXPECT_TRUE(presentationModeOn());
}

TEST_F(ShortcutActions, AfterUnregisteringTheComboReachesTheKeyWindow) {
  auto window = openKeyWindow();
  registerShortcut(&AppDelegate::register_MuteMic, "m", controlOption);
  registerShortcut(&AppDelegate::register_ToggleApp, "p", controlCommand);
  // Both are removed, so a mix-up between the two fields would leave one registered and fail the
  // next check.
  world->act([] {
    appDelegate()->unregister_MuteMic(nullptr);
    appDelegate()->unregister_ToggleApp(nullptr);
  });
  EXPECT_TRUE(sim::registeredHotKeys(world.world()).empty());
  world->takeOutput();

  EXPECT_EQ(press("ctrl+opt+m"), sim::KeyPressOutcome::keyWindow);
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::keyWindow);
  EXPECT_TRUE(pressedLines().empty());
  // Guards the indexing below. The events are in the order of the presses, so the first is the M
  // key.
  ASSERT_EQ(window->keyDowns.size(), 2u);
  EXPECT_EQ(window->keyDowns[0]->keyCode(), kVK_ANSI_M);
  EXPECT_EQ(window->keyDowns[0]->modifierFlags(), controlOption);
}

TEST_F(ShortcutActions, ARefusedShortcutLeavesTheNewUnregisteredHotKeyInItsField) {
  // Takes the combination before the app asks for it, which makes the app's registration fail and
  // later presses go to the other app.
  world->eventManager().reserve(stroke("ctrl+cmd+p"));
  registerShortcut(&AppDelegate::register_ToggleApp, "p", controlCommand);
  const auto& alerts = sim::shownAlerts(world.world());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].alert->messageText(), "Please use a different key combination.");
  EXPECT_TRUE(alerts[0].sheet);

  bool held = false;
  world->act([&] { held = appDelegate()->hotKeyToggleApp != nullptr; });
  // The field is filled although the registration was refused, so a non-null field does not prove
  // that the hot key works.
  EXPECT_TRUE(held);
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::otherApp);
  EXPECT_FALSE(presentationModeOn());
}

TEST_F(ShortcutActions, AKeyTextThatNamesNoKeyLandsOnTheAKey) {
  // The A key has key code 0, and that is where an empty key text ends up, so this registers
  // command+A.
  registerShortcut(&AppDelegate::register_ToggleApp, "", NSEventModifierFlagCommand);
  EXPECT_EQ(press("cmd+a"), sim::KeyPressOutcome::hotKey);
  EXPECT_TRUE(presentationModeOn());
}

TEST_F(ShortcutActions, APressWithoutAKeyWindowOrOfAModifierAloneGoesNowhere) {
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::dropped);
  auto window = openKeyWindow();
  // Dropped even though a window is open now: a modifier alone makes no key-down event.
  EXPECT_EQ(press("cmd+shift"), sim::KeyPressOutcome::dropped);
  EXPECT_TRUE(window->keyDowns.empty());
}

// What the key window gets, as a Mac's US keyboard gives it.
struct KeyDownCase {
  // Written in the syntax that stroke() parses, where names such as "comma" and "," stand for the
  // same key.
  const char* combo;
  std::uint16_t keyCode;
  NSEventModifierFlags modifierFlags;
  const char* characters;
};

// GoogleTest finds this by the type's namespace and prints the combination when a case fails;
// otherwise it would show the raw bytes of the struct.
void PrintTo(const KeyDownCase& press, std::ostream* out) {
  *out << press.combo;
}

// Adds parameters through the interface alone, since the fixture already brings in the test base
// class.
class KeyWindowPresses : public ShortcutActions,
                         public ::testing::WithParamInterface<KeyDownCase> {};

TEST_P(KeyWindowPresses, CarryTheCodeFlagsAndCharactersIgnoringModifiers) {
  const KeyDownCase& expected = GetParam();
  auto window = openKeyWindow();
  // The fixture registers no hot key, so the press has to reach the window. These two checks stop
  // the test before it reads an event that is not there.
  ASSERT_EQ(press(expected.combo), sim::KeyPressOutcome::keyWindow);
  ASSERT_EQ(window->keyDowns.size(), 1u);
  const auto& event = window->keyDowns[0];
  EXPECT_EQ(event->type(), NSEventType::KeyDown);
  EXPECT_EQ(event->keyCode(), expected.keyCode);
  EXPECT_EQ(event->modifierFlags(), expected.modifierFlags);
  EXPECT_EQ(event->charactersIgnoringModifiers(), expected.characters);
}

// Despite the name of charactersIgnoringModifiers, shift and caps lock do shape the text while
// control, option and command do not: shift with comma gives "<", control+option+command with it
// stays ",". Caps lock raises letters alone, so caps+5 is "5" but caps+c is "C". Function and
// arrow keys give private-use characters from U+F700 on and add the function flag; the arrow adds
// the numeric pad flag too, and keypad plus adds that one only.
INSTANTIATE_TEST_SUITE_P(
    UsKeyboard, KeyWindowPresses,
    ::testing::Values(KeyDownCase{"cmd+shift+comma", kVK_ANSI_Comma,
                                  NSEventModifierFlagCommand | NSEventModifierFlagShift, "<"},
                      KeyDownCase{"ctrl+opt+cmd+,", kVK_ANSI_Comma,
                                  controlOption | NSEventModifierFlagCommand, ","},
                      KeyDownCase{"caps+cmd+c", kVK_ANSI_C,
                                  NSEventModifierFlagCapsLock | NSEventModifierFlagCommand, "C"},
                      KeyDownCase{"caps+shift+2", kVK_ANSI_2,
                                  NSEventModifierFlagCapsLock | NSEventModifierFlagShift, "@"},
                      KeyDownCase{"caps+5", kVK_ANSI_5, NSEventModifierFlagCapsLock, "5"},
                      KeyDownCase{"ctrl+opt+F5", kVK_F5,
                                  controlOption | NSEventModifierFlagFunction, "\uF708"},
                      KeyDownCase{"shift+f12", kVK_F12,
                                  NSEventModifierFlagShift | NSEventModifierFlagFunction, "\uF70F"},
                      KeyDownCase{"cmd+uparrow", kVK_UpArrow,
                                  NSEventModifierFlagCommand | NSEventModifierFlagFunction |
                                      NSEventModifierFlagNumericPad,
                                  "\uF700"},
                      KeyDownCase{"cmd+keypadplus", kVK_ANSI_KeypadPlus,
                                  NSEventModifierFlagCommand | NSEventModifierFlagNumericPad, "+"},
                      KeyDownCase{"cmd+shift+equal", kVK_ANSI_Equal,
                                  NSEventModifierFlagCommand | NSEventModifierFlagShift, "+"},
                      KeyDownCase{"cmd+Return", kVK_Return, NSEventModifierFlagCommand, "\r"},
                      KeyDownCase{"escape", kVK_Escape, 0, "\x1b"},
                      KeyDownCase{"opt+space", kVK_Space, NSEventModifierFlagOption, " "},
                      KeyDownCase{"shift+quote", kVK_ANSI_Quote, NSEventModifierFlagShift, "\""}));

// The part after the last plus is the key and those before it are modifiers. "cmd+" thus has an
// empty key, and "a+cmd" fails on "a", which stands in a modifier's place; a modifier in the key's
// place is no error by itself.
TEST(KeyCombinationText, NamesWhatIsWrong) {
  const std::pair<const char*, const char*> malformed[] = {
      {"", "unknown key \"\""},
      {"cmd+", "unknown key \"\""},
      {"hyper+a", "unknown modifier \"hyper\""},
      {"cmd+keypad", "unknown key \"keypad\""},
      {"a+cmd", "unknown modifier \"a\""},
  };
  for (const auto& [combo, reason] : malformed) {
    std::string error;
    EXPECT_FALSE(sim::parseKeyStroke(combo, error)) << combo;
    EXPECT_EQ(error, reason) << combo;
  }
}

}  // namespace
