/*
 * Tests the console at two levels. The first part calls the parsers directly: a line is split into
 * words, the command table picks the command with the longest matching name, and the argument
 * parsers turn the remaining words into values or throw CommandError. The second part runs the
 * built program through the shell with a script file and examines its exit status, output and
 * error output. In those runs the console's own lines start with "# ", which is how the helpers
 * tell them from the app's lines and the state JSON.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "console/arguments.h"
#include "console/command_error.h"
#include "console/command_table.h"
#include "console/console_commands.h"
#include "console/defaults_commands.h"
#include "console/words.h"

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

// --- the command line ---

TEST(ConsoleWords, SplitsOnBlanksAndKeepsQuotedBlanks) {
  // Quotes group characters without ending the word they touch, so a"b c"d is the one word "ab
  // cd". A pair of quotes with nothing inside still makes a word, an empty one, whereas an empty
  // line makes none.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"click switch dnd", {"click", "switch", "dnd"}},
      {"  wait\t 1.5  ", {"wait", "1.5"}},
      {"sim app launch \"Google Chrome\" regular",
       {"sim", "app", "launch", "Google Chrome", "regular"}},
      {"defaults write k -string 'it is'", {"defaults", "write", "k", "-string", "it is"}},
      {"defaults write k -string \"\"", {"defaults", "write", "k", "-string", ""}},
      {"a\"b c\"d", {"ab cd"}},
      {"", {}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(splitWords(line), words) << line;
  // A quote left open is an error rather than a word that runs to the end of the line.
  EXPECT_THROW(splitWords("menu \"Quit"), CommandError);
}

TEST(ConsoleWords, SkipsBlankAndCommentLinesOnly) {
  EXPECT_TRUE(isBlankOrComment(""));
  EXPECT_TRUE(isBlankOrComment("  \t"));
  EXPECT_TRUE(isBlankOrComment("  # click status"));
  // A # starts a comment only as the first character that is not blank; inside an argument it is
  // ordinary text.
  EXPECT_FALSE(isBlankOrComment("panel choose /tmp/#1.png"));
}

// Looks commands up without running them. find() flattens a match or an error into one string, so
// both kinds of result can be compared in the same way.
class ConsoleCommandTable : public ::testing::Test {
 protected:
  ConsoleCommandTable() { registerConsoleCommands(table); }

  // The syntax of the command found and its arguments, or the error.
  std::string find(const std::string& line) {
    try {
      auto match = table.find(splitWords(line));
      std::string found = match.command->syntax;
      // Each argument gets its own brackets, which shows where the words were split: "Check for
      // Updates" arrives as three arguments, not one.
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
  // "close" could also be the TITLE of the menu command, but the two-word name "menu close" is
  // longer and wins.
  EXPECT_EQ(find("menu close"), "menu close");
  EXPECT_EQ(find("click switch 55"), "click switch S <55>");
  EXPECT_EQ(find("sim app launch-unnamed"), "sim app launch-unnamed");
  EXPECT_EQ(find("sim app launch Safari accessory"),
            "sim app launch NAME [regular|accessory|prohibited] <Safari> <accessory>");
  EXPECT_EQ(find("defaults read"), "defaults read [KEY]");
}

TEST_F(ConsoleCommandTable, ExplainsUnknownCommandsAndWrongArgumentCounts) {
  EXPECT_EQ(find("fly away"), "error: unknown command \"fly\" (try help)");
  // A word that only begins other commands gets the usage of each command it begins.
  EXPECT_EQ(find("click"), "error: usage: click status | click outside | click switch S");
  EXPECT_EQ(find("wait"), "error: usage: wait SECONDS");
  EXPECT_EQ(find("wait 1 2"), "error: usage: wait SECONDS");
  EXPECT_EQ(find("launch now"), "error: usage: launch");
  EXPECT_EQ(find("sim audio mute Speakers"), "error: usage: sim audio mute NAME on|off");
}

TEST(ConsoleArguments, Switches) {
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"presentation", 99}, {"desktop-icons", 11}, {"dnd", 22}, {"hide-apps", 33},
      {"speaker", 44},      {"wallpaper", 55},     {"99", 99},  {"11", 11},
  };
  for (const auto& [text, tag] : cases) EXPECT_EQ(parseSwitch(text), tag) << text;
  // A number has to be one of the known tags, names are matched with their case, and nothing may
  // follow the number.
  for (const char* bad : {"12", "Wallpaper", "", "55x"}) {
    EXPECT_THROW(parseSwitch(bad), CommandError) << bad;
  }
}

TEST(ConsoleArguments, KeyCombinations) {
  EXPECT_EQ(parseKeyPress("ctrl+cmd+p"),
            (KeyPress{Key::p, NSEventModifierFlagControl | NSEventModifierFlagCommand}));
  EXPECT_EQ(parseKeyPress("cmd+shift+comma"),
            (KeyPress{Key::comma, NSEventModifierFlagCommand | NSEventModifierFlagShift}));
  // Modifier names may be written in capitals, and the comma key goes by its name or by the
  // character itself.
  EXPECT_EQ(parseKeyPress("Opt+,"), (KeyPress{Key::comma, NSEventModifierFlagOption}));
  EXPECT_EQ(parseKeyPress("caps+F5"), (KeyPress{Key::f5, NSEventModifierFlagCapsLock}));
  EXPECT_EQ(parseKeyPress("escape"), (KeyPress{Key::escape, 0}));
  // Each part between plus signs must be known and not empty, so "cmd++p" fails on the empty part
  // in its middle.
  for (const char* bad : {"cmd+", "+p", "hyper+p", "cmd+nokey", "cmd++p", ""}) {
    EXPECT_THROW(parseKeyPress(bad), CommandError) << bad;
  }
}

TEST(ConsoleArguments, NumbersOfTheirKind) {
  EXPECT_EQ(parseSeconds("1.5"), 1.5);
  EXPECT_EQ(parseSeconds("0"), 0);
  // Besides text and negative numbers, this covers values a floating-point parser may accept: inf,
  // nan, and 1e300, which is finite but too long a wait.
  for (const char* bad : {"-1", "abc", "1s", "", "inf", "nan", "1e300"}) {
    EXPECT_THROW(parseSeconds(bad), CommandError) << bad;
  }
  EXPECT_EQ(parseScreenSize("1920x1080@2"), (ScreenSize{1920, 1080, 2}));
  // Without an @ the scale is 1; with one, a scale above 0 has to follow.
  EXPECT_EQ(parseScreenSize("800x600"), (ScreenSize{800, 600, 1}));
  for (const char* bad : {"0x600", "800x", "800", "800x600@", "800x600@0", "-800x600"}) {
    EXPECT_THROW(parseScreenSize(bad), CommandError) << bad;
  }
  EXPECT_EQ(parseInputVolume("100"), 100);
  EXPECT_THROW(parseInputVolume("101"), CommandError);
  EXPECT_EQ(parseSystemVersion("10.13.6"), "10.13.6");
  // A version has at most three parts, each of them a number, so a trailing dot is refused as
  // well.
  for (const char* bad : {"14.", "v14", "1.2.3.4", ""}) {
    EXPECT_THROW(parseSystemVersion(bad), CommandError) << bad;
  }
}

// The words are those after the key: a type flag and then its values. -array takes any number of
// integers, even none, while the other types take exactly one value, and a value without a flag is
// refused.
TEST(ConsoleDefaultsValues, TypedAsTheDefaultsToolTypesThem) {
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

// --- the program, end to end ---

std::atomic<int> runCount{0};

// Single quotes keep the shell from splitting a path at blanks or expanding anything in it. The
// path itself must hold no single quote, which would end the quoting early.
std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

// A file that cannot be opened gives no lines. Blank lines are kept as empty strings.
std::vector<std::string> linesOf(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Runs stagecurtain with a script, on a defaults file of its own.
class ConsoleProgram : public ::testing::Test {
 protected:
  // What one run left behind: lines is its standard output and errors its standard error. Failed
  // commands are reported in lines; errors holds the reason when the program could not start.
  struct Run {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;
  };

  // The process id separates test programs that run at the same time, and the counter separates
  // the fixtures within one of them.
  ConsoleProgram()
      : folder_(std::filesystem::temp_directory_path() /
                ("stagecurtain-console-" + std::to_string(getpid()) + "-" +
                 std::to_string(runCount++))) {
    std::filesystem::create_directories(folder_);
  }
  ~ConsoleProgram() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path file(const std::string& name, const std::string& contents) {
    // The stream closes at the end of this statement, so the program started next finds the full
    // contents.
    std::ofstream(folder_ / name) << contents;
    return folder_ / name;
  }

  // Runs of one test share defaults.plist, so a second run sees what the first one wrote, while
  // the script and both output files are replaced each time. The options go into the command as
  // they are, because they may be several words; a caller quotes the paths in them.
  Run runScript(const std::string& script, const std::string& options = "") {
    const std::string command =
        quoted(STAGECURTAIN_PROGRAM) + " --script " + quoted(file("script", script)) +
        " --defaults " + quoted(folder_ / "defaults.plist") + " " + options + " > " +
        quoted(folder_ / "out") + " 2> " + quoted(folder_ / "err") + " < /dev/null";
    const int raw = std::system(command.c_str());
    Run result;
    // system() returns a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512, and WEXITSTATUS turns that into 2 again. A shell that was ended by a signal counts as
    // -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.lines = linesOf(folder_ / "out");
    for (const auto& line : linesOf(folder_ / "err")) result.errors += line + "\n";
    return result;
  }

  // The lines that are no console lines: the app's own and the `state` JSON.
  static std::vector<std::string> uncommented(const Run& run) {
    std::vector<std::string> lines;
    for (const auto& line : run.lines) {
      if (!line.starts_with("# ")) lines.push_back(line);
    }
    return lines;
  }

  static std::vector<nlohmann::json> states(const Run& run) {
    std::vector<nlohmann::json> states;
    for (const auto& line : uncommented(run)) {
      // This relies on each state being printed on a single line. Text that is no valid JSON makes
      // parse throw, which fails the test.
      if (line.starts_with("{")) states.push_back(nlohmann::json::parse(line));
    }
    return states;
  }

  static std::vector<std::string> errorLines(const Run& run) {
    std::vector<std::string> errors;
    for (const auto& line : run.lines) {
      if (line.starts_with("# error: ")) errors.push_back(line);
    }
    return errors;
  }

  std::filesystem::path folder_;
};

TEST_F(ConsoleProgram, LaunchesTheAppSkipsCommentsAndPrintsStateAsOneLineOfJson) {
  const Run run = runScript("# a comment\n\n   \n  # indented comment\nstate\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.lines, Contains("# app launched"));
  EXPECT_THAT(errorLines(run), ElementsAre());
  const auto lines = uncommented(run);
  // Exactly one line is left once console lines are set aside, so the JSON is not spread over
  // several.
  ASSERT_EQ(lines.size(), 1u);
  const auto state = nlohmann::json::parse(lines[0]);
  EXPECT_TRUE(state.is_object());
  EXPECT_EQ(state["app"]["running"], true);
  EXPECT_TRUE(state["time"].is_number());
}

TEST_F(ConsoleProgram, DefaultsWriteReadAndDeleteRoundTrip) {
  const Run first = runScript(
      "defaults write kB -bool true\n"
      "defaults write kI -int 42\n"
      "defaults write kF -float 0.25\n"
      "defaults write kS -string \"two words\"\n"
      "defaults write kuserdefault_ToggleAppFlag -array 12 11\n"
      "defaults write kGone -int 1\n"
      "defaults delete kGone\n"
      "defaults read kS\n"
      "defaults read kuserdefault_ToggleAppFlag\n"
      "state\n");
  EXPECT_EQ(first.status, 0) << first.errors;
  EXPECT_THAT(first.lines, Contains("# two words"));
  // A value printed over several lines gets the "# " on each of them, and the array keeps its
  // written order, 12 before 11.
  EXPECT_THAT(first.lines, IsSupersetOf({"# (", "#     12,", "#     11", "# )"}));
  const auto state = states(first);
  ASSERT_EQ(state.size(), 1u);
  // The comparison covers all the defaults: kGone must be absent after its delete, and the
  // launch-at-login key is there although no line of the script writes it.
  EXPECT_EQ(state[0]["defaults"], nlohmann::json::parse(R"({"kB": true, "kI": 42, "kF": 0.25,
      "kS": "two words", "kuserdefault_ToggleAppFlag": [12, 11],
      "kUserdeaultsLaunchAtLogin": true})"));

  // The file keeps them for the next run, as a Mac keeps an app's defaults.
  const Run second = runScript("defaults read kB\ndefaults read kGone\n");
  // A boolean reads back as 1, even though it was written as true.
  EXPECT_THAT(second.lines, Contains("# 1"));
  EXPECT_THAT(errorLines(second),
              ElementsAre(AllOf(HasSubstr("kGone"), HasSubstr("does not exist"))));
  EXPECT_EQ(second.status, 1);
}

TEST_F(ConsoleProgram, AFailedCommandIsReportedTheRestRunsAndTheStatusIsOne) {
  const Run run = runScript(
      "fly to the moon\n"
      "wait -1\n"
      "defaults write kI -int many\n"
      "defaults read kI\n"
      "launch\n"
      "alert ok\n"
      "defaults write kI -int 7\n"
      "defaults read kI\n");
  EXPECT_EQ(run.status, 1);
  const auto errors = errorLines(run);
  // The first six commands fail and the last two succeed. "launch" is among the failures because
  // the program has already launched the app, and "alert ok" because no alert is up.
  ASSERT_EQ(errors.size(), 6u);
  EXPECT_THAT(errors[0], HasSubstr("unknown command \"fly\""));
  EXPECT_THAT(errors[3], HasSubstr("does not exist"));  // the bad value wrote nothing
  EXPECT_EQ(run.lines.back(), "# 7");
}

TEST_F(ConsoleProgram, WaitMovesSimulatedTime) {
  const Run run = runScript("wait 1.5\nstate\nwait 0.25\nstate\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  const auto state = states(run);
  ASSERT_EQ(state.size(), 2u);
  // The clock reads exactly 1.5 after the first wait, so launching the app takes no simulated
  // time, and the second wait adds up to 1.75.
  EXPECT_DOUBLE_EQ(state[0]["time"].get<double>(), 1.5);
  EXPECT_DOUBLE_EQ(state[1]["time"].get<double>(), 1.75);
}

TEST_F(ConsoleProgram, ExitEndsTheScript) {
  // "fly" is an unknown command, so it would leave an error line and status 1 if the script went
  // on after exit.
  const Run run = runScript("exit\nfly\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(errorLines(run), ElementsAre());
}

TEST_F(ConsoleProgram, ABadStartStopsWithStatusTwoAndSaysWhy) {
  const auto malformed = file("malformed.json", "{\"os\": ");
  const auto notAnObject = file("list.json", "[1, 2]");
  // Each pair holds extra options and a text the error output must contain: the file's path when
  // the world file is at fault, the usage line when the options are.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--world " + quoted(malformed), malformed.string()},
      {"--world " + quoted(notAnObject), notAnObject.string()},
      {"--world " + quoted(folder_ / "missing.json"), (folder_ / "missing.json").string()},
      {"--speed 2", "usage: stagecurtain"},
      {"--world", "usage: stagecurtain"},
  };
  for (const auto& [options, named] : cases) {
    const Run run = runScript("state\n", options);
    // Status 2 sets a failed start apart from status 1, which means that the program ran but some
    // command failed.
    EXPECT_EQ(run.status, 2) << options;
    EXPECT_THAT(run.errors, HasSubstr(named)) << options;
    EXPECT_THAT(run.lines, ElementsAre()) << options;  // the app never started
  }
}

TEST_F(ConsoleProgram, AWellFormedWorldFileStartsTheApp) {
  // The file sets nothing but the system version, so the rest of the world has to come from
  // default values.
  const Run run =
      runScript("state\n", "--world " + quoted(file("world.json", R"({"os": "11.7"})")));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.lines, Contains("# app launched"));
}

}  // namespace
