/*
 * Runs AppleScript sources through NSAppleScript against a fake Mac and checks the result, the
 * error dictionary and what happened on the fake screen. The fixture registers the fake as the
 * scripting host; a script's clicks, key presses, volume changes and notifications arrive there
 * and alter its state or its event log. Errors are compared whole, including the range of the
 * source they point at. Compile errors must leave the fake untouched, while run-time errors keep
 * the effects of the statements before them.
 */
#include "platform/apple_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scripting/scripting_host.h"
#include "tests/support/focus_menu_scripts.h"
#include "tests/support/mac_printers.h"

using namespace mac;

namespace {

// The assignment is the last statement to run, so the level it stores is also the script's result.
const std::string kReadInputVolume =
    "    tell application \"System Events\"\n"
    "        set storedInputLevel to input volume of (get volume settings)\n"
    "    end tell";
const std::string kMute = "    set volume input volume 0\n    display notification \"Mic muted\"";
// The level to restore goes between the two parts as plain text. With nothing between them the
// script does not compile.
const std::string kUnmuteFirstPart = "    set volume input volume ";
const std::string kUnmuteLastPart = "\n    display notification \"Mic unmuted\"";

// Control Center with its Focus menu, the Escape key and the microphone. `events` lists what
// happened on screen, in order.
class FakeMac : public scripting::ScriptingHost {
 public:
  // A test turns one of these first three off to make UI scripting fail at a known point; the
  // defaults let everything succeed.
  bool assistiveAccess = true;
  bool controlCenterRunning = true;
  bool focusInMenuBar = true;
  bool focusMenuOpen = false;
  bool doNotDisturb = false;
  int volume = 75;
  std::vector<std::string> events;

  std::string clientProcessName() const override { return "Stagecurtain"; }
  bool hasAssistiveAccess() const override { return assistiveAccess; }
  bool hasApplicationProcess(const std::string& process) const override {
    return controlCenterRunning && process == "ControlCenter";
  }
  bool clickMenuBarItem(const std::string& process, int menuBar, const std::string& item) override {
    // All of these have to match before the menu opens. A refusal changes nothing and logs
    // nothing, so an empty log means that no click got through.
    if (process != "ControlCenter" || menuBar != 1 || item != "Focus" || !focusInMenuBar) {
      return false;
    }
    focusMenuOpen = true;
    events.push_back("open Focus");
    return true;
  }
  std::optional<int> menuCheckboxValue(const std::string& process,
                                       const std::string& checkbox) const override {
    // The checkbox exists only while the menu is open. An empty answer means that it cannot be
    // reached, which differs from 0 for one that is not ticked.
    if (!focusMenuOpen || process != "ControlCenter" || checkbox != "Do Not Disturb") {
      return std::nullopt;
    }
    return doNotDisturb ? 1 : 0;
  }
  bool clickMenuCheckbox(const std::string& process, const std::string& checkbox) override {
    // This asks whether the checkbox is there, not whether it is ticked: an optional holding 0
    // still counts as true.
    if (!menuCheckboxValue(process, checkbox)) return false;
    doNotDisturb = !doNotDisturb;
    events.push_back("click Do Not Disturb");
    return true;
  }
  void pressKeyCode(int keyCode) override {
    // Key code 53 is Escape and closes the menu; other keys are only logged.
    if (keyCode == 53) focusMenuOpen = false;
    events.push_back("key code " + std::to_string(keyCode));
  }
  int inputVolume() const override { return volume; }
  // Stores what it is given without limiting it, so a clamped level in a test was clamped before
  // it got here.
  void setInputVolume(int newVolume) override { volume = newVolume; }
  void displayNotification(const std::string& text) override {
    events.push_back("notification " + text);
  }
};

// On failure the result is null and the error is filled in; on success the error stays empty.
struct Outcome {
  std::shared_ptr<NSAppleEventDescriptor> result;
  std::optional<Value> error;
};

// The error dictionary as the scripting component fills it; `range` is where `failing`
// first appears in `source` (the end of the source when `failing` is empty).
Value errorDictionary(int number, const std::string& briefMessage,
                      std::optional<std::string> applicationName, const std::string& source,
                      const std::string& failing) {
  // For "key code 53" after the line "set volume input volume 10", the start is 26 characters plus
  // the line break, giving "NSRange: {27, 11}". FAILING must occur in the source, and its first
  // occurrence must be the one meant.
  const std::size_t start = failing.empty() ? source.size() : source.find(failing);
  Value::Dictionary dictionary{
      {NSAppleScriptErrorBriefMessage, briefMessage},
      {NSAppleScriptErrorMessage,
       applicationName ? *applicationName + " got an error: " + briefMessage : briefMessage},
      {NSAppleScriptErrorNumber, number},
      {NSAppleScriptErrorRange,
       "NSRange: {" + std::to_string(start) + ", " + std::to_string(failing.size()) + "}"},
  };
  // Without an application the key is missing altogether, and the message lacks the "got an error"
  // part as well.
  if (applicationName) dictionary.emplace(NSAppleScriptErrorAppName, *applicationName);
  return Value(dictionary);
}

class AppleScriptTest : public ::testing::Test {
 protected:
  // The host is registered by address. The fake already exists when this body runs and still
  // exists when the destructor's body does, so the registered pointer does not outlive it.
  AppleScriptTest() { scripting::setScriptingHost(&mac); }
  ~AppleScriptTest() override { scripting::setScriptingHost(nullptr); }

  static Outcome run(const std::string& source) {
    Outcome outcome;
    outcome.result = NSAppleScript::initWithSource(source)->executeAndReturnError(&outcome.error);
    return outcome;
  }

  FakeMac mac;
};

TEST_F(AppleScriptTest, DoNotDisturbTextsSetTheWantedStateThroughTheFocusMenu) {
  // An edit that alters the length of either text shows up here.
  EXPECT_EQ(kEnableDoNotDisturb.size(), 551u);
  EXPECT_EQ(kDisableDoNotDisturb.size(), 551u);
  struct Case {
    const char* name;
    const std::string& script;
    bool before;
    bool after;
  };
  // The two cases whose state is already right matter most: a script that clicked without reading
  // the checkbox first would switch it the wrong way.
  const Case cases[] = {
      {"enable", kEnableDoNotDisturb, false, true},
      {"enable again", kEnableDoNotDisturb, true, true},
      {"disable", kDisableDoNotDisturb, true, false},
      {"disable without enabling", kDisableDoNotDisturb, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    mac.doNotDisturb = test.before;
    mac.events.clear();
    const Outcome outcome = run(test.script);
    EXPECT_FALSE(outcome.error);
    ASSERT_TRUE(outcome.result);
    // Success without a value: there is a descriptor, but it holds no text.
    EXPECT_EQ(outcome.result->stringValue(), std::nullopt);
    EXPECT_EQ(mac.doNotDisturb, test.after);
    EXPECT_FALSE(mac.focusMenuOpen);
    std::vector<std::string> expected{"open Focus", "key code 53"};
    // The click belongs between opening the menu and Escape, hence the second place. Where the
    // state was already right, the menu is only opened and closed.
    if (test.before != test.after) expected.insert(expected.begin() + 1, "click Do Not Disturb");
    EXPECT_EQ(mac.events, expected);
  }
}

TEST_F(AppleScriptTest, RefusedUiScriptingStopsAtTheFirstClick) {
  struct Case {
    const char* name;
    // Points to the flag that the case turns off.
    bool FakeMac::*fault;
    int number;
    std::string briefMessage;
  };
  const Case cases[] = {
      {"no assistive access", &FakeMac::assistiveAccess, -1719,
       "Stagecurtain is not allowed assistive access."},
      {"Control Center not running", &FakeMac::controlCenterRunning, -1728,
       "Can’t get application process \"ControlCenter\"."},
      {"no Focus menu", &FakeMac::focusInMenuBar, -1728,
       "Can’t get menu bar item \"Focus\" of menu bar 1 of application process "
       "\"ControlCenter\"."},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Assigning to the same object clears the previous case's fault and log while the address held
    // by the scripting host stays valid.
    mac = FakeMac();
    mac.*test.fault = false;
    const Outcome outcome = run(kEnableDoNotDisturb);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.error,
              errorDictionary(test.number, test.briefMessage, "System Events", kEnableDoNotDisturb,
                              "click its menu bar item \"Focus\""));
    // The script ends at the failing click, so not even the Escape key is pressed.
    EXPECT_TRUE(mac.events.empty());
    EXPECT_FALSE(mac.doNotDisturb);
  }
}

TEST_F(AppleScriptTest, CheckboxOfTheClosedFocusMenuCannotBeReached) {
  // The fake starts with its menu closed and these scripts do not open it, so both reading and
  // clicking must fail. The error names "window 1" although the script says just "window".
  for (const std::string command :
       {"value of checkbox \"Do Not Disturb\"", "click checkbox \"Do Not Disturb\""}) {
    SCOPED_TRACE(command);
    const std::string source =
        "tell application \"System Events\"\n"
        "  tell application process \"ControlCenter\"\n"
        "    tell window\n"
        "      set currentValue to " +
        command +
        "\n"
        "    end tell\n"
        "  end tell\n"
        "end tell\n";
    const Outcome outcome = run(source);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.error,
              errorDictionary(-1728,
                              "Can’t get checkbox \"Do Not Disturb\" of window 1 of application "
                              "process \"ControlCenter\".",
                              "System Events", source, command));
    EXPECT_FALSE(mac.doNotDisturb);
  }
}

TEST_F(AppleScriptTest, ScriptThatDoesNotCompileRunsNothing) {
  struct Case {
    std::string source;
    std::string briefMessage;
    std::string failing;
  };
  // The first source begins with valid statements, yet the volume must stay at 75: the whole text
  // is compiled before any of it runs. The third is cut before its last "end tell", so its error
  // lies at the very end and has a range of length 0.
  const Case cases[] = {
      {kMute + " loudly", "Expected end of line but found identifier.", "loudly"},
      // The unmute text after the read script could not be made: no level to restore.
      {kUnmuteFirstPart + kUnmuteLastPart, "Expected expression but found end of line.", "\n"},
      {kEnableDoNotDisturb.substr(0, kEnableDoNotDisturb.rfind("    end tell")),
       "Expected “end” but found end of script.", ""},
      {"tell application \"System Events\" to key code 53", "Expected end of line but found “to”.",
       "to"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.source);
    const Outcome outcome = run(test.source);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.error,
              errorDictionary(-2741, test.briefMessage, std::nullopt, test.source, test.failing));
    EXPECT_TRUE(mac.events.empty());
    EXPECT_EQ(mac.volume, 75);
  }
}

TEST_F(AppleScriptTest, MicrophoneTextsMuteAndRestoreTheSavedLevelWithoutAssistiveAccess) {
  // Volume and notifications are not UI scripting, so they have to work without this permission.
  mac.assistiveAccess = false;
  Outcome outcome = run(kReadInputVolume);
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.result->stringValue(), "75");

  outcome = run(kMute);
  EXPECT_FALSE(outcome.error);
  EXPECT_EQ(mac.volume, 0);
  EXPECT_EQ(run(kReadInputVolume).result->stringValue(), "0");

  // Puts back the level that the first script read, in the way an app would insert its saved text.
  outcome = run(kUnmuteFirstPart + "75" + kUnmuteLastPart);
  EXPECT_FALSE(outcome.error);
  EXPECT_EQ(mac.volume, 75);
  EXPECT_EQ(mac.events,
            (std::vector<std::string>{"notification Mic muted", "notification Mic unmuted"}));
}

TEST_F(AppleScriptTest, InputVolumeIsClampedToItsRange) {
  // 150 is cut to 100 and -5 is raised to 0, while a number written as text, "40" in quotes, is
  // accepted as 40.
  for (const auto& [level, volume] : {std::pair{"150", 100}, {"-5", 0}, {"\"40\"", 40}}) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(run(std::string("set volume input volume ") + level).error);
    EXPECT_EQ(mac.volume, volume);
  }
}

// The script's result is its last statement's value.
TEST_F(AppleScriptTest, LanguageSubsetGivesTheLastStatementsValue) {
  // The answer starts as "no", so a false condition still leaves a defined value for the last line
  // to return.
  const auto whether = [](const std::string& condition) {
    return "set answer to \"no\"\nif " + condition +
           " then\n  set answer to \"yes\"\nend if\nanswer";
  };
  // Variable names ignore case: Level is set and level is read. A number does not equal the same
  // digits as text, so 1 and "1" differ until the number is turned into text.
  const std::pair<std::string, std::string> cases[] = {
      {"set Level to 5 -- a comment\nlevel as text", "5"},
      {"input volume of (get volume settings)", "75"},
      {whether("1 = 1"), "yes"},
      {whether("1 ≠ 1"), "no"},
      {whether("\"1\" is \"1\""), "yes"},
      {whether("2 is not 2"), "no"},
      {whether("1 is equal to \"1\""), "no"},
      {whether("(1 as text) is equal to \"1\""), "yes"},
      {whether("\"0\" is not equal to \"1\""), "yes"},
  };
  for (const auto& [source, text] : cases) {
    SCOPED_TRACE(source);
    const Outcome outcome = run(source);
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.result->stringValue(), text);
  }
}

TEST_F(AppleScriptTest, RunTimeErrorsStopTheScriptWhereTheyHappen) {
  struct Case {
    std::string source;
    int number;
    std::string briefMessage;
    std::string failing;
  };
  // Each script first sets the volume to 10, which proves that it compiled and ran up to the
  // failing statement.
  const Case cases[] = {
      {"set volume input volume 10\nif 1 ≠ 2 then\n  set answer to level\nend if", -2753,
       "The variable level is not defined.", "level"},
      {"set volume input volume 10\nset level to \"loud\" as integer", -1700,
       "Can’t make \"loud\" into type integer.", "\"loud\" as integer"},
      {"set volume input volume 10\nkey code 53", -1708,
       "«script» doesn’t understand the “key code” message.", "key code 53"},
      {"set volume input volume 10\ntell application \"Finder\"\n  key code 53\nend tell", -1728,
       "Can’t get application \"Finder\".", "application \"Finder\""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.source);
    // The previous case left 10 behind; without the reset, a script that never started would look
    // as if it had run.
    mac.volume = 75;
    const Outcome outcome = run(test.source);
    EXPECT_FALSE(outcome.result);
    // NSRange counts UTF-16 units: "≠" is one, not three bytes.
    std::string utf16Source = test.source;
    // Putting one byte in place of the three lets errorDictionary count bytes and still get the
    // right units: "level" is found at 57, where the real source would give 59.
    if (const auto sign = utf16Source.find("≠"); sign != std::string::npos) {
      utf16Source.replace(sign, std::string("≠").size(), "!");
    }
    // No application name is expected, not even for the script that addresses Finder, because that
    // application could not be reached at all.
    EXPECT_EQ(outcome.error, errorDictionary(test.number, test.briefMessage, std::nullopt,
                                             utf16Source, test.failing));
    EXPECT_EQ(mac.volume, 10);
    EXPECT_TRUE(mac.events.empty());
  }
}

TEST_F(AppleScriptTest, NoScriptWithoutTheScriptingComponent) {
  // Made while the host is still registered, so that executing it without one can be tried
  // separately from making a script without one.
  const auto script = NSAppleScript::initWithSource(kMute);
  scripting::setScriptingHost(nullptr);
  EXPECT_FALSE(NSAppleScript::initWithSource(kMute));
  std::optional<Value> error;
  EXPECT_FALSE(script->executeAndReturnError(&error));
  // Stops here if there is no dictionary, as the next line reads from it.
  ASSERT_TRUE(error && error->asDictionary());
  EXPECT_EQ(error->asDictionary()->at(NSAppleScriptErrorNumber), Value(-1750));
  // The script would have set the volume to 0, so 75 shows that none of it ran.
  EXPECT_EQ(mac.volume, 75);
}

}  // namespace
