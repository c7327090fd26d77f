// The preferences window of `stagecurtain --desktop` records every key of the keyboard
// vocabulary as the simulated Mac does: each press, typed on the X server's keyboard (XTest)
// with a set of modifiers held, stores the same key text and modifier codes (or is refused the
// same way) as the same press on the simulated Mac, and pressing it again fires the action.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings_keys.h"
#include "hotkeys/key.h"
#include "platform/carbon_keys.h"
#include "platform/desktop/x11/connection.h"
#include "platform/desktop/x11/key_map.h"
#include "platform/desktop/x11/synthetic_input.h"
#include "platform/foundation/defaults_store.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/program_state.h"
#include "tests/support/session_services.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kAnswerTime = std::chrono::seconds(20);
constexpr auto kPressTime = std::chrono::seconds(5);

struct Modifier {
  const char* name;
  std::uint32_t carbon;
};
constexpr Modifier kModifiers[] = {{"ctrl", mac::controlKey},
                                   {"opt", mac::optionKey},
                                   {"shift", mac::shiftKey},
                                   {"cmd", mac::cmdKey}};

// Keys that reach no window as a press of their own: the modifier keys change the flags.
bool isModifierKey(Key key) {
  return key >= Key::command && key <= Key::capsLock;
}

// What the X server carries out itself, before any client sees the press: Control with Alt and
// F1 to F12 switches to a console, and with the keypad's plus or minus changes the video mode.
bool takenByTheServer(Key key, std::uint32_t carbonModifiers) {
  if ((carbonModifiers & (mac::controlKey | mac::optionKey)) != (mac::controlKey | mac::optionKey))
    return false;
  return (key >= Key::f1 && key <= Key::f12) || key == Key::keypadPlus || key == Key::keypadMinus;
}

bool isKeypadKey(Key key) {
  return key >= Key::keypad0 && key <= Key::keypadPlus;
}

// What a capture left: the stored shortcut and whether the alert came.
struct Capture {
  nlohmann::json keyText;
  nlohmann::json flags;
  bool refused = false;
  bool operator==(const Capture&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Capture& capture) {
  return out << capture.keyText << " " << capture.flags << (capture.refused ? " refused" : "");
}

// The keys are grouped so that each test of the table runs for a short while.
enum class KeyGroup { lettersAndDigits, punctuationAndSpace, functionAndKeypad };

KeyGroup groupOf(Key key) {
  if (key <= Key::nine) return KeyGroup::lettersAndDigits;
  if (key <= Key::return_) return KeyGroup::punctuationAndSpace;
  return KeyGroup::functionAndKeypad;
}

constexpr const char* kGroupNames[] = {"LettersAndDigits", "PunctuationAndSpace",
                                       "FunctionAndKeypad"};

// Openbox with none of its own key bindings, which would take the combinations that hold
// Super or Alt with an arrow, Tab or a function key before any window.
DesktopSession::Options windowManagerWithoutKeys(const fs::path& folder) {
  const fs::path config = folder / "openbox-rc.xml";
  std::ofstream(config) << R"(<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard/><mouse>
<context name="Client"><mousebind button="Left" action="Press"><action name="Focus"/>
<action name="Raise"/></mousebind></context></mouse></openbox_config>
)";
  DesktopSession::Options options;
  options.windowManagerCommand = {"openbox", "--sm-disable", "--config-file", config.string()};
  return options;
}

void writeDefaults(const fs::path& file) {
  model::DefaultsStore store(file.string());
  store.set("kUserdeaultsLaunchAtLogin", mac::Value(false));
}

// One of the two programs with its preferences window open, the presentation-mode row ready
// to capture.
class Program {
 public:
  Program(const std::vector<std::string>& command, const Environment& environment,
          const fs::path& log)
      : conversation_(command, environment, log) {}

  std::string say(const std::string& commands) {
    return sayThenState(conversation_, commands, kAnswerTime);
  }

  // Records the press that PRESS makes (after "pref record toggle") and answers the alert.
  template <class Press>
  Capture record(Press press) {
    say(std::string("defaults delete ") + kuserdefault_ToggleAppShortcut + "\ndefaults delete " +
        kuserdefault_ToggleAppFlag + "\npref record toggle\n");
    press();
    const nlohmann::json state = lastState(say("wait 0.2\n"));
    Capture capture{state["defaults"].value(kuserdefault_ToggleAppShortcut, nlohmann::json()),
                    state["defaults"].value(kuserdefault_ToggleAppFlag, nlohmann::json()),
                    !state["alerts"].empty()};
    if (capture.refused) say("alert ok\n");
    return capture;
  }

  // Whether the app wrote "Pressed at" for a press of the toggle shortcut.
  bool heardPress() {
    return conversation_
        .exchange(
            "", [](const std::string& line) { return line.starts_with("Pressed at "); }, kPressTime)
        .has_value();
  }

 private:
  Conversation conversation_;
};

struct TableRow {
  std::vector<const char*> modifiers;
  KeyGroup keys;
};

void PrintTo(const TableRow& row, std::ostream* out) {
  for (const char* modifier : row.modifiers) *out << modifier << "+";
  *out << kGroupNames[static_cast<int>(row.keys)];
}

class ShortcutCaptureProgram : public ::testing::TestWithParam<TableRow> {
 protected:
  void SetUp() override {
    if (!services_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
    writeDefaults(simDefaults_);
    writeDefaults(desktopDefaults_);
    keyboard_ = x11::openConnection(desktop_.display().c_str());
    ASSERT_TRUE(keyboard_);
    sim_ = std::make_unique<Program>(
        std::vector<std::string>{STAGECURTAIN_PROGRAM, "--defaults", simDefaults_.string()},
        Environment{}, services_.folder() / "sim.log");
    onDesktop_ = std::make_unique<Program>(
        std::vector<std::string>{STAGECURTAIN_PROGRAM, "--desktop", "--defaults",
                                 desktopDefaults_.string()},
        Environment{{"DISPLAY", desktop_.display()}}, services_.folder() / "desktop.log");
    const std::string open = "wait 1\nrclick status\nmenu Preferences\nwait 0.5\n";
    sim_->say(open);
    onDesktop_->say(open);
  }

  void setNumLock(bool on) {
    if (numLock_ == on) return;
    const unsigned int key = XKeysymToKeycode(keyboard_->display, XK_Num_Lock);
    ASSERT_TRUE(x11::pressKeycode(*keyboard_, key, true));
    ASSERT_TRUE(x11::pressKeycode(*keyboard_, key, false));
    numLock_ = on;
  }

  void typeOnTheDesktop(Key key, std::uint32_t carbonModifiers) {
    ASSERT_TRUE(x11::typeKeyCombination(*keyboard_, carbonKeyCode(key), carbonModifiers));
  }

  SessionServices services_;
  DesktopSession desktop_{windowManagerWithoutKeys(services_.folder())};
  fs::path simDefaults_ = services_.folder() / "sim-defaults.plist";
  fs::path desktopDefaults_ = services_.folder() / "desktop-defaults.plist";
  std::unique_ptr<x11::Connection> keyboard_;
  std::unique_ptr<Program> sim_;
  std::unique_ptr<Program> onDesktop_;
  bool numLock_ = false;
};

TEST_P(ShortcutCaptureProgram, EveryKeyIsRecordedAsOnTheSimulatedMacAndThenFires) {
  std::string modifierNames;
  std::uint32_t carbon = 0;
  for (const char* name : GetParam().modifiers) {
    modifierNames += std::string(name) + "+";
    for (const Modifier& modifier : kModifiers)
      if (std::string_view(modifier.name) == name) carbon |= modifier.carbon;
  }
  for (std::size_t index = 0; index < keyCount; ++index) {
    const Key key = static_cast<Key>(index);
    if (isModifierKey(key) || groupOf(key) != GetParam().keys) continue;
    // What a PC keyboard lacks (F13 to F20, the keypad's Clear) cannot be typed on it.
    if (x11::keycodeForMacKeyCode(*keyboard_, carbonKeyCode(key)) == 0) continue;
    if (takenByTheServer(key, carbon)) continue;
    const std::string combo = modifierNames + std::string(acceptedNames(key).front());
    // The keypad types the same with Num Lock on and off.
    for (bool numLock : isKeypadKey(key) ? std::vector{false, true} : std::vector{false}) {
      SCOPED_TRACE(combo + (numLock ? " with Num Lock on" : ""));
      setNumLock(numLock);
      const Capture expected = sim_->record([&] { sim_->say("key " + combo + "\n"); });
      const Capture got = onDesktop_->record([&] { typeOnTheDesktop(key, carbon); });
      EXPECT_EQ(got, expected);
      if (expected.keyText.is_null() || expected.refused) continue;
      typeOnTheDesktop(key, carbon);
      EXPECT_TRUE(onDesktop_->heardPress()) << "the recorded shortcut did not fire";
    }
  }
  setNumLock(false);
}

std::vector<TableRow> tableRows() {
  const std::vector<std::vector<const char*>> modifierSets = {
      {"ctrl", "opt"}, {"shift", "cmd"}, {"shift"}, {"cmd"}};
  std::vector<TableRow> rows;
  for (const auto& modifiers : modifierSets)
    for (KeyGroup group :
         {KeyGroup::lettersAndDigits, KeyGroup::punctuationAndSpace, KeyGroup::functionAndKeypad})
      rows.push_back({modifiers, group});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(ModifierSets, ShortcutCaptureProgram, ::testing::ValuesIn(tableRows()),
                         [](const auto& info) {
                           std::string name;
                           for (const char* modifier : info.param.modifiers) name += modifier;
                           return name + kGroupNames[static_cast<int>(info.param.keys)];
                         });

}  // namespace
