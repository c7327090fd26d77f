/*
 * Checks how the console reads what is typed: a line is split into words, the words are looked up
 * in the command table, and what follows the command's name is parsed as a switch, a key, a number
 * or a stored value. Bad input at these steps comes back as a CommandError, so the tests catch it
 * or expect it to be thrown. The tests that need the table share a fixture whose find() runs
 * splitting and lookup together and turns the result or the error into one string. Help, word
 * completion and dotted state paths are tested as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/command_error.h"
#include "console/command_table.h"
#include "console/console_commands.h"
#include "console/defaults_commands.h"
#include "console/sim/arguments.h"
#include "console/state_path.h"
#include "console/word_completion.h"
#include "console/words.h"
#include "platform/carbon_keys.h"

using namespace mac;

namespace {

// --- the command line ---

TEST(ConsoleWords, SplitsOnBlanksAndKeepsQuotedBlanks) {
  // Quotes may begin inside a word and join what touches them: a"b c"d is the single word "ab cd".
  // An empty pair of quotes still makes a word, the empty string, while an empty line makes none.
  // A # starts a comment where a word would begin, so "C#" keeps its last character.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"click switch dnd", {"click", "switch", "dnd"}},
      {"  wait\t 1.5  ", {"wait", "1.5"}},
      {"sim app launch \"Google Chrome\" regular",
       {"sim", "app", "launch", "Google Chrome", "regular"}},
      {"defaults write k -string 'it is'", {"defaults", "write", "k", "-string", "it is"}},
      {"defaults write k -string \"\"", {"defaults", "write", "k", "-string", ""}},
      {"a\"b c\"d", {"ab cd"}},
      {"", {}},
      // A comment after a command; a quoted or inner `#` is text.
      {"click status   # opens the popover", {"click", "status"}},
      {"wait 1 #", {"wait", "1"}},
      {"defaults write k -string \"a # b\"", {"defaults", "write", "k", "-string", "a # b"}},
      {"sim app launch C#", {"sim", "app", "launch", "C#"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(splitWords(line), words) << line;
  // A quote left open is an error, not a word that runs to the end of the line.
  EXPECT_THROW(splitWords("menu \"Quit"), CommandError);
}

TEST(ConsoleWords, SkipsBlankAndCommentLinesOnly) {
  EXPECT_TRUE(isBlankOrComment(""));
  EXPECT_TRUE(isBlankOrComment("  \t"));
  EXPECT_TRUE(isBlankOrComment("  # click status"));
  EXPECT_FALSE(isBlankOrComment("panel choose /tmp/#1.png"));
}

class ConsoleCommandTable : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the commands are registered once into
  // a table that is still empty.
  ConsoleCommandTable() { registerConsoleCommands(table); }

  // The syntax of the command found and its arguments, or the error.
  std::string find(const std::string& line) {
    try {
      auto match = table.find(splitWords(line));
      std::string found = match.command->syntax;
      // The angle brackets keep the borders visible, so three one-word arguments cannot be
      // mistaken for a single argument with blanks.
      for (const auto& argument : match.arguments) found += " <" + argument + ">";
      return found;
    } catch (const CommandError& error) {
      return std::string("error: ") + error.what();
    }
  }

  CommandTable table;
};

TEST_F(ConsoleCommandTable, FindsTheLongestNameAndItsArguments) {
  EXPECT_EQ(find("menu Check for Updates"), "menu TITLE <Check> <for> <Updates>");
  // `close` could also be a TITLE, but the name with more words wins: `menu close` has two, `menu`
  // has one.
  EXPECT_EQ(find("menu close"), "menu close");
  EXPECT_EQ(find("click switch 55"), "click switch S <55>");
  // Names are matched by whole words, so launch-unnamed is not taken for `sim app launch` with
  // something after it.
  EXPECT_EQ(find("sim app launch-unnamed"), "sim app launch-unnamed");
  EXPECT_EQ(find("sim app launch Safari accessory"),
            "sim app launch NAME [regular|accessory|prohibited] <Safari> <accessory>");
  EXPECT_EQ(find("defaults read"), "defaults read [KEY]");
}

TEST_F(ConsoleCommandTable, ExplainsUnknownCommandsAndWrongArgumentCounts) {
  EXPECT_EQ(find("fly away"), "error: unknown command \"fly\" (try help)");
  // A word that begins several commands but is none by itself gets the syntax of those commands,
  // joined with bars.
  EXPECT_EQ(find("click"), "error: usage: click status | click outside | click switch S");
  EXPECT_EQ(find("wait"), "error: usage: wait SECONDS");
  EXPECT_EQ(find("wait 1 2"), "error: usage: wait SECONDS");
  EXPECT_EQ(find("launch now"), "error: usage: launch");
  EXPECT_EQ(find("sim audio mute Speakers"), "error: usage: sim audio mute NAME on|off");
}

TEST(ConsoleStatePath, FindsKeysAndIndicesAndNamesTheStepThatLeadsNowhere) {
  const auto state = nlohmann::json::parse(
      R"({"audio": {"devices": [{"id": 73, "name": "Speakers"}]}, "switches": {"22": true},
          "menu": null})");
  EXPECT_EQ(stateAt(state, "audio.devices.0.name"), "Speakers");
  EXPECT_EQ(stateAt(state, "switches.22"), true);
  // Null at the end of a path is a value to return; the error comes when a further step goes into
  // it, as menu.items does below.
  EXPECT_EQ(stateAt(state, "menu"), nullptr);
  // The messages name the step that failed, not the whole path. For "audio." the step after the
  // dot is empty, so two blanks stand between "no" and the keys of audio.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"audio.speakers", "no speakers (its keys are devices)"},
      {"audio.devices.1", "no 1 (it is a list of 1, indices 0 to 0)"},
      {"audio.devices.-1", "no -1"},
      {"menu.items", "no items (it is null)"},
      {"", "no  (its keys are audio, menu, switches)"},
      {"audio.", "no  (its keys are devices)"},
  };
  for (const auto& [path, says] : bad) {
    try {
      stateAt(state, path);
      // Reached when nothing was thrown; ADD_FAILURE records it and lets the loop go on to the
      // next path.
      ADD_FAILURE() << path;
    } catch (const CommandError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(says)) << path;
    }
  }
}

TEST_F(ConsoleCommandTable, HelpForAMultiWordCommandAndLinesThatFitATerminal) {
  auto help = [&](const Words& words) {
    std::string text;
    for (const std::string& line : helpFor(table, words)) text += line + "\n";
    return text;
  };
  const std::string screens = help({"sim", "screen"});
  EXPECT_THAT(screens, ::testing::HasSubstr("sim screen add WxH[@SCALE]"));
  EXPECT_THAT(screens, ::testing::HasSubstr("sim screen remove INDEX"));
  EXPECT_THAT(screens, ::testing::Not(::testing::HasSubstr("sim os")));
  // An empty word list asks for the help of the whole table. The check below adds 2 for the
  // prefix, so a help line may have up to 98 bytes.
  const auto all = helpFor(table, {});
  // With the console's "# " in front, every line fits 100 columns.
  for (const std::string& line : all) EXPECT_LE(line.size() + 2, 100u) << line;
  EXPECT_GT(all.size(), table.commands().size());  // some help runs over more than one line
  EXPECT_THROW(helpFor(table, {"sim", "planet"}), CommandError);
}

TEST_F(ConsoleCommandTable, CompletesNamesSwitchesMenuTitlesAndListedWordsAndFilesOnlyForPaths) {
  // The menu titles come through a callback, so the completer can be tested without an app that
  // has a menu.
  const WordCompleter completer(table, [] {
    return std::vector<std::string>{"Preferences", "Check for Updates", "Quit"};
  });
  struct Case {
    const char* before;
    const char* partial;
    std::vector<std::string> words;
    // Rows that leave this out expect that no file names are offered.
    bool fileNames = false;
  };
  const Case cases[] = {
      {"", "cl", {"click"}},
      {"click ", "", {"status", "outside", "switch"}},
      {"sim ", "a", {"app", "audio"}},
      {"click switch ", "d", {"desktop-icons", "dnd"}},
      {"release switch ",
       "",
       {"presentation", "desktop-icons", "dnd", "hide-apps", "speaker", "wallpaper", "awake"}},
      // A whole title, quoted when it has blanks: the completed line works as it is.
      {"menu ", "", {"close", "Preferences", "\"Check for Updates\"", "Quit"}},
      {"menu ", "Ch", {"\"Check for Updates\""}},
      {"menu Check ", "", {"for"}},
      {"sim audio mute Speakers ", "o", {"on", "off"}},
      {"sim app launch Safari ", "", {"regular", "accessory", "prohibited"}},
      {"pref record ", "", {"toggle", "mute"}},
      {"panel choose ", "/tm", {}, true},
      {"screenshot ", "/tm", {}, true},
      {"sim wallpaper 0 ", "", {}, true},
      {"sim wallpaper ", "", {}, false},  // the screen's index is no path
      {"wait ", "", {}, false},
      {"click switch dnd ", "", {}, false},  // nothing after the last argument
      {"sim app launch \"Google Chrome\" ", "", {"regular", "accessory", "prohibited"}},
  };
  for (const Case& c : cases) {
    // The text before decides which argument is being completed, and the partial word filters its
    // candidates: after `click switch `, d leaves desktop-icons and dnd. The order of the offered
    // words is not checked.
    const WordCompletions completions = completer.complete(c.before, c.partial);
    EXPECT_THAT(completions.words, ::testing::UnorderedElementsAreArray(c.words))
        << c.before << "|" << c.partial;
    EXPECT_EQ(completions.fileNames, c.fileNames) << c.before << "|" << c.partial;
  }
}

TEST(ConsoleArguments, Switches) {
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"presentation", 99}, {"desktop-icons", 11}, {"dnd", 22}, {"hide-apps", 33},
      {"speaker", 44},      {"wallpaper", 55},     {"99", 99},  {"11", 11},
  };
  // Both the name and the tag number are accepted and lead to the same tag: "presentation" and
  // "99" give 99.
  for (const auto& [text, tag] : cases) EXPECT_EQ(parseSwitch(text), tag) << text;
  // Matching is exact: a number that is no tag, a different letter case and trailing characters
  // are refused.
  for (const char* bad : {"12", "Wallpaper", "", "55x"}) {
    EXPECT_THROW(parseSwitch(bad), CommandError) << bad;
  }
}

TEST(ConsoleArguments, KeyCombinations) {
  // The parts before the last plus become modifier flags joined by OR; the last part is the key,
  // given by name or by character, so "comma" and "," lead to the same key code.
  EXPECT_EQ(parseKeyStroke("ctrl+cmd+p"),
            (sim::KeyStroke{kVK_ANSI_P, NSEventModifierFlagControl | NSEventModifierFlagCommand}));
  EXPECT_EQ(
      parseKeyStroke("cmd+shift+comma"),
      (sim::KeyStroke{kVK_ANSI_Comma, NSEventModifierFlagCommand | NSEventModifierFlagShift}));
  EXPECT_EQ(parseKeyStroke("Opt+,"), (sim::KeyStroke{kVK_ANSI_Comma, NSEventModifierFlagOption}));
  EXPECT_EQ(parseKeyStroke("caps+F5"), (sim::KeyStroke{kVK_F5, NSEventModifierFlagCapsLock}));
  EXPECT_EQ(parseKeyStroke("escape"), (sim::KeyStroke{kVK_Escape, 0}));
  // An empty part is refused wherever it stands: at the end, at the start or between two pluses.
  for (const char* bad : {"cmd+", "+p", "hyper+p", "cmd+nokey", "cmd++p", ""}) {
    EXPECT_THROW(parseKeyStroke(bad), CommandError) << bad;
  }
}

TEST(ConsoleArguments, NumbersOfTheirKind) {
  // 1.5 has an exact binary form, so EXPECT_EQ can compare the doubles without a tolerance.
  EXPECT_EQ(parseSeconds("1.5"), 1.5);
  EXPECT_EQ(parseSeconds("0"), 0);
  // inf, nan and 1e300 can be read as floating-point numbers, so the parser has to check the value
  // as well as the syntax.
  for (const char* bad : {"-1", "abc", "1s", "", "inf", "nan", "1e300"}) {
    EXPECT_THROW(parseSeconds(bad), CommandError) << bad;
  }
  EXPECT_EQ(parseScreenSize("1920x1080@2"), (ScreenSize{1920, 1080, 2}));
  // Without @SCALE the scale is 1.
  EXPECT_EQ(parseScreenSize("800x600"), (ScreenSize{800, 600, 1}));
  for (const char* bad : {"0x600", "800x", "800", "800x600@", "800x600@0", "-800x600"}) {
    EXPECT_THROW(parseScreenSize(bad), CommandError) << bad;
  }
  EXPECT_EQ(parseInputVolume("100"), 100);
  EXPECT_THROW(parseInputVolume("101"), CommandError);
  EXPECT_EQ(parseSystemVersion("10.13.6"), "10.13.6");
  for (const char* bad : {"14.", "v14", "1.2.3.4", ""}) {
    EXPECT_THROW(parseSystemVersion(bad), CommandError) << bad;
  }
}

TEST(ConsoleDefaultsValues, TypedAsTheDefaultsToolTypesThem) {
  // The option comes first and decides how the words after it are read. -array takes integers and
  // may have none, while -int is refused below when it gets two words.
  const std::vector<std::pair<Words, Value>> cases = {
      {{"-bool", "true"}, Value(true)},
      {{"-bool", "NO"}, Value(false)},
      {{"-int", "-3"}, Value(std::int64_t{-3})},
      {{"-float", "0.5"}, Value(0.5)},
      {{"-string", "two words"}, Value("two words")},
      {{"-array", "11", "12"}, integerArray({11, 12})},
      {{"-array"}, Value(Value::Array{})},
  };
  for (const auto& [words, value] : cases) EXPECT_EQ(defaultsValueFromWords(words), value);
  const std::vector<Words> bad = {
      {"-bool", "maybe"},   {"-int", "3.5"}, {"-int", "1", "2"}, {"-float", "nan"},
      {"-array", "1", "x"}, {"-string"},     {"-date", "today"}, {"true"}};
  for (const auto& words : bad) EXPECT_THROW(defaultsValueFromWords(words), CommandError);
}

}  // namespace
