/*
 * Runs the console program with short scripts and options, then checks its exit status, its output
 * lines and its error text. A command that fails is reported, the rest of the script still runs
 * and the status is 1; a start that is refused gives status 2 and no output lines. Facts about the
 * simulated Mac are read by putting `state` into the script and parsing the JSON it prints. Where
 * a test makes several runs, a later one may depend on what an earlier one left on disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/bundle_resources.h"
#include "tests/support/console_program.h"

// The stagecurtain program's contract: its options, its exit status, comments, errors, `state`,
// `wait`, `exit`, `defaults` and `screenshot`, run with scripts as a person runs it.

namespace {

using nlohmann::json;
using namespace std::string_literals;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

TEST_F(ConsoleProgram, LaunchesTheAppSkipsCommentsAndPrintsStateAsOneLineOfJson) {
  const Run run = runScript("# a comment\n\n   \n  # indented comment\nstate\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.lines, Contains("# app launched"));
  EXPECT_THAT(errorLines(run), ElementsAre());
  const auto lines = uncommented(run);
  // An assertion rather than an expectation, because the next line reads the first element. One
  // line left also means the JSON was not spread over several.
  ASSERT_EQ(lines.size(), 1u);
  const auto state = nlohmann::json::parse(lines[0]);
  EXPECT_TRUE(state.is_object());
  EXPECT_EQ(state["app"]["running"], true);
  EXPECT_TRUE(state["time"].is_number());
}

TEST_F(ConsoleProgram, DefaultsWriteReadAndDeleteRoundTrip) {
  // kGone is written before it is deleted, so the later "does not exist" proves the deletion and
  // not just a key that was never set.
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
  EXPECT_THAT(first.lines, IsSupersetOf({"# default kI set to 42", "# default kGone deleted"}));
  // Arrays read back in the layout of a Mac's `defaults read`: a comma after 12, none after the
  // last element, and each line marked as a comment.
  EXPECT_THAT(first.lines, IsSupersetOf({"# (", "#     12,", "#     11", "# )"}));
  const auto state = states(first);
  ASSERT_EQ(state.size(), 1u);
  // The whole object is compared, so a leftover kGone or any extra key would fail. The script
  // never writes kUserdeaultsLaunchAtLogin: the app's first launch stores it.
  EXPECT_EQ(state[0]["defaults"], nlohmann::json::parse(R"({"kB": true, "kI": 42, "kF": 0.25,
      "kS": "two words", "kuserdefault_ToggleAppFlag": [12, 11],
      "kUserdeaultsLaunchAtLogin": true})"));

  // The file keeps them for the next run, as a Mac keeps an app's defaults.
  const Run second = runScript("defaults read kB\ndefaults read kGone\n");
  // A boolean reads back as 1 here, though `state` prints the same value as true.
  EXPECT_THAT(second.lines, Contains("# 1"));
  EXPECT_THAT(errorLines(second),
              ElementsAre(AllOf(HasSubstr("kGone"), HasSubstr("does not exist"))));
  EXPECT_EQ(second.status, 1);
}

TEST_F(ConsoleProgram, DefaultsThatDoNotReachTheFileAreAnErrorOnceAndTheStatusIsOne) {
  // The folder the defaults file should be in is a file: nothing can be written there.
  std::ofstream(folder_ / "blocked");
  // The wait lets a second of simulated time pass after the failed saves, so that a repeated
  // report would show up as a third error line.
  const Run unsaved = runScript("defaults write kB -bool true\nwait 1\n",
                                "--defaults " + quoted(folder_ / "blocked" / "defaults.plist"));
  EXPECT_EQ(unsaved.status, 1);
  // The first launch stores launch at login, then the command stores kB: one line each.
  EXPECT_THAT(errorLines(unsaved), ElementsAre(HasSubstr("cannot save the defaults"),
                                               HasSubstr("cannot save the defaults")));
  // Still empty, so the defaults were not written over the file that stands where their folder
  // should be.
  EXPECT_EQ(std::filesystem::file_size(folder_ / "blocked"), 0u);

  // The s suffix gives the string its full length; a plain literal would be cut at the NUL, after
  // "a". The value is refused whole, not shortened, which is why the read finds no kS.
  const Run refused = runScript("defaults write kS -string a\0b\ndefaults read kS\n"s);
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(errorLines(refused),
              ElementsAre(HasSubstr("NUL character"), HasSubstr("does not exist")));
}

// Whatever is at the path, nothing is moved, opened or waited for: one line and status 2, on
// the simulated Mac and on the desktop alike. A path with nothing there yet is made.
TEST_F(ConsoleProgram, ADefaultsPathThatIsNoRegularFileIsRefusedAtStart) {
  const std::filesystem::path folder = folder_ / "settings";
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "mine") << "kept";
  // Nothing writes to this FIFO, so a program that opened it for reading would block and the run
  // would not end.
  const std::filesystem::path fifo = folder_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path& path : {folder, fifo, std::filesystem::path("/dev/null")}) {
    for (const char* host : {"", "--desktop "}) {
      const Run run = runScript("state\n", host + std::string("--defaults ") + quoted(path));
      EXPECT_EQ(run.status, 2) << path << host;
      // Equality rather than a substring: a second error line, or a different spelling of the
      // path, fails the test.
      EXPECT_EQ(run.errors,
                "stagecurtain: --defaults " + path.string() + " is not a regular file\n")
          << path << host;
      EXPECT_TRUE(run.lines.empty()) << path << host;
    }
  }
  // The default-made iterator marks the end of the listing. A single entry means that no defaults
  // file or temporary file was left beside "mine".
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(folder), {}),
            std::vector<std::filesystem::path>{folder / "mine"});
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));

  // The folder "new" is not there either, so the program has to make the folder as well as the
  // file.
  const std::filesystem::path fresh = folder_ / "new" / "defaults.plist";
  const Run made = runScript("defaults write kB -bool true\n", "--defaults " + quoted(fresh));
  EXPECT_EQ(made.status, 0) << made.errors;
  EXPECT_TRUE(std::filesystem::is_regular_file(fresh));
}

TEST_F(ConsoleProgram, AFailedCommandIsReportedTheRestRunsAndTheStatusIsOne) {
  // The first six commands fail, each for its own reason: an unknown word, a negative wait, a
  // value that is no integer, a key never stored, a launch while the app runs, and an alert answer
  // with no alert up. The last two succeed.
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
  ASSERT_EQ(errors.size(), 6u);
  EXPECT_THAT(errors[0], HasSubstr("unknown command \"fly\""));
  EXPECT_THAT(errors[3], HasSubstr("does not exist"));  // the bad value wrote nothing
  // Ending on 7 shows that the write and the read after six failures still took effect.
  EXPECT_EQ(run.lines.back(), "# 7");
}

// `sim crash` ends the app at once, Do Not Disturb left on; `launch` finishes it and says so.
TEST_F(ConsoleProgram, SimCrashAndLaunchFinishWhatPresentationModeLeftOn) {
  // The first `state dnd` is answered while the app is down and gives true, since the setting
  // belongs to the simulated Mac and outlives the app. The second `sim crash` finds no app to end
  // and is the one error, hence status 1. The `launch` then turns the setting off, so the last
  // line is false.
  const Run run = runScript(
      "defaults write kUserdefaultsToggleDnd -bool true\n"
      "rclick status\nmenu Quit\nlaunch\nwait 1\n"
      "click switch presentation\n"
      "sim crash\n"
      "state dnd\n"
      "sim crash\n"
      "launch\n"
      "state dnd\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(errorLines(run), ElementsAre(HasSubstr("the app is not running")));
  EXPECT_THAT(run.lines, Contains("true"));
  EXPECT_THAT(run.lines, Contains("Put back Do Not Disturb (turned off) (presentation mode was on "
                                  "when Stagecurtain last ended)."));
  EXPECT_EQ(run.lines.back(), "false");
}

TEST_F(ConsoleProgram, WaitMovesSimulatedTime) {
  // Time starts at 0 and moves only by the waits: 1.5, then 1.5 + 0.25 = 1.75. Both values are
  // exact in binary.
  const Run run = runScript("wait 1.5\nstate\nwait 0.25\nstate\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  const auto state = states(run);
  ASSERT_EQ(state.size(), 2u);
  EXPECT_DOUBLE_EQ(state[0]["time"].get<double>(), 1.5);
  EXPECT_DOUBLE_EQ(state[1]["time"].get<double>(), 1.75);
}

TEST_F(ConsoleProgram, ExitEndsTheScript) {
  // Had the script gone on, `fly` would have given an error and status 1.
  const Run run = runScript("exit\nfly\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(errorLines(run), ElementsAre());
}

TEST_F(ConsoleProgram, ABadStartStopsWithStatusTwoAndSaysWhy) {
  const auto malformed = file("malformed.json", "{\"os\": ");
  const auto notAnObject = file("list.json", "[1, 2]");
  const auto typo = file("typo.json", R"({"audio": {"inputvolume": 50}})");
  const auto tooLoud = file("loud.json", R"({"audio": {"inputVolume": 1e30}})");
  // Each pair holds the options and a text the error must contain. The world files fail in turn
  // for broken JSON, a top level that is no object, a missing file, a key in the wrong case and a
  // number out of range. An unknown option, or one without its value, gets the usage text.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--world " + quoted(malformed), malformed.string()},
      {"--world " + quoted(notAnObject), notAnObject.string()},
      {"--world " + quoted(folder_ / "missing.json"), (folder_ / "missing.json").string()},
      {"--world " + quoted(typo), typo.string() + ": audio.inputvolume: unknown key"},
      {"--world " + quoted(tooLoud),
       tooLoud.string() + ": audio.inputVolume: 1e+30 is out of range"},
      {"--speed 2", "Usage: stagecurtain"},
      {"--world", "Usage: stagecurtain"},
  };
  for (const auto& [options, named] : cases) {
    const Run run = runScript("state\n", options);
    EXPECT_EQ(run.status, 2) << options;
    EXPECT_THAT(run.errors, HasSubstr(named)) << options;
    EXPECT_THAT(run.lines, ElementsAre()) << options;  // the app never started
  }
}

TEST_F(ConsoleProgram, EchoesEachCommandMarksOrHidesTheAppsLinesAndPrintsPartsOfTheState) {
  const std::string script = "# the status item\nclick status\nstate switches.22\n";
  const Run echoed = runScript(script);
  EXPECT_EQ(echoed.status, 0) << echoed.errors;
  // An empty result means nothing was missing. The order matters: the echo comes first, then the
  // app's own line, then the console's word on what changed.
  EXPECT_EQ(missingInOrder(echoed.lines, {"# > click status", "Left click!", "# popover opened",
                                          "# > state switches.22", "false"}),
            "");
  EXPECT_THAT(echoed.lines,
              Not(Contains(HasSubstr("the status item"))));  // comments are no commands
  const Run marked = runScript(script, "--no-echo --app-lines marked");
  EXPECT_THAT(marked.lines, Contains("app: Left click!"));
  EXPECT_THAT(marked.lines, Not(Contains(HasSubstr("# > "))));
  // Hiding covers the app's own output only; the console's notices still appear.
  const Run hidden = runScript(script, "--app-lines hidden");
  EXPECT_THAT(hidden.lines, Not(Contains(HasSubstr("Left click!"))));
  EXPECT_THAT(hidden.lines, Contains("# popover opened"));

  // A number in the path picks an array element, as 0 picks the first device. The unknown key x is
  // an error that lists the keys there are, and it alone makes the status 1.
  const Run parts = runScript("state audio.devices.0\nstate --pretty popover\nstate audio.x\n");
  EXPECT_EQ(parts.status, 1);
  const auto lines = uncommented(parts);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(json::parse(lines[0])["name"], "MacBook Pro Speakers");
  EXPECT_EQ(lines[1], "{");  // indented over several lines
  EXPECT_THAT(errorLines(parts), ElementsAre(HasSubstr("no x (its keys are ")));
}

TEST_F(ConsoleProgram, TellsTheVersionOfTheBundle) {
  const Run run = runScript("", "--version");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  std::ifstream plist(STAGECURTAIN_BUNDLE_PATH "/Contents/Info.plist");
  std::stringstream info;
  info << plist.rdbuf();
  // What follows the program's name is looked up in the bundle's Info.plist, with the key and its
  // value on adjacent lines, so the two cannot drift apart.
  const std::string version = run.lines[0].substr(std::string("stagecurtain ").size());
  EXPECT_THAT(info.str(), HasSubstr("<key>CFBundleShortVersionString</key>\n\t<string>" + version +
                                    "</string>"));
  EXPECT_THAT(run.lines[0], ::testing::MatchesRegex("stagecurtain [0-9]+\\.[0-9]+\\.[0-9]+"));
}

TEST_F(ConsoleProgram, AWellFormedWorldFileStartsTheApp) {
  const Run run =
      runScript("state\n", "--world " + quoted(file("world.json", R"({"os": "11.7"})")));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.lines, Contains("# app launched"));
}

TEST_F(ConsoleProgram, WorldCommandsSayWhyTheyCannotRunAndChangeNothing) {
  // The first three commands run before any wait, with neither popover nor menu up. After `menu
  // Help` fails the menu is still open, so the `menu close` that follows succeeds. Of the commands
  // on audio only the first `sim audio add` works; the second is refused for its name. Past `menu
  // Quit` the clicks fail for want of an app, while `state` still answers.
  const Run run = runScript(
      "click switch 22\n"
      "menu Quit\n"
      "menu close\n"
      "wait 0.5\n"
      "rclick status\n"
      "menu Help\n"
      "menu close\n"
      "sim screen remove 1\n"
      "sim wallpaper 1 " +
      picturePath("dusk.png") +
      "\n"
      "sim wallpaper 0 " +
      picturePath("missing.png") +
      "\n"
      "sim app quit Nothing\n"
      "sim app hide Stagecurtain\n"
      "sim audio default Nope\n"
      "sim audio add Spare nomute\n"
      "sim audio add Spare\n"
      "sim audio mute Spare on\n"
      "key hyper+p\n"
      "rclick status\n"
      "menu Quit\n"
      "click status\n"
      "click switch 99\n"
      "state\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(
      errorLines(run),
      ElementsAre(HasSubstr("the popover is not open"), HasSubstr("no menu is on screen"),
                  HasSubstr("no menu is on screen"),
                  HasSubstr("the menu has no item \"Help\" (it has Preferences, Check for "
                            "Updates, Quit)"),
                  HasSubstr("there is no screen 1 (the one screen is 0)"),
                  HasSubstr("there is no screen 1"),
                  AllOf(HasSubstr("missing.png"), HasSubstr("no such file")),
                  HasSubstr("no other application named \"Nothing\""),
                  HasSubstr("no other application named \"Stagecurtain\""),
                  HasSubstr("no output device is named \"Nope\""),
                  HasSubstr("an output device named \"Spare\" is already there"),
                  HasSubstr("\"Spare\" has no mute control"),
                  HasSubstr("unknown modifier \"hyper\""), HasSubstr("the app is not running"),
                  HasSubstr("the app is not running")));
  const auto state = states(run);
  ASSERT_EQ(state.size(), 1u);
  EXPECT_EQ(state[0]["screens"].size(), 1u);
  EXPECT_EQ(state[0]["screens"][0]["desktopPicture"], picturePath("dawn.png"));
  EXPECT_EQ(state[0]["audio"]["defaultOutput"], 73);
  // Spare keeps the kind of its first adding, and its null mute state reflects a device without
  // that control.
  EXPECT_EQ(state[0]["audio"]["devices"][1],
            json::parse(R"({"id": 74, "name": "Spare", "kind": "nomute", "muted": null})"));
}

TEST_F(ConsoleProgram, ScreenshotWritesAPngOfTheScreenAtItsSizeInPixels) {
  const auto shot = file("shot.png", "");
  // All three shots name the same file. The third asks for a screen that is not there, so it gives
  // the error and must leave the second shot in place.
  const auto run =
      runScript("wait 1\nsim screen add 800x600@1\nscreenshot " + quoted(shot) + "\nscreenshot " +
                quoted(shot) + " 1\nscreenshot " + quoted(shot) + " 2\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.lines, IsSupersetOf(std::vector<std::string>{
                             "# screenshot of screen 0: 2880 × 1800 pixels in " + shot.string(),
                             "# screenshot of screen 1: 800 × 600 pixels in " + shot.string(),
                             "# error: no screen 2"}));
  // The last one written: the second screen, a PNG of 800 × 600.
  std::ifstream png(shot, std::ios::binary);
  // A PNG opens with an 8-byte signature, then a 4-byte length and the 4-byte chunk name IHDR,
  // which puts the width at byte 16 and the height at byte 20. Zeroed first, so a short file fails
  // the comparisons instead of reading stray memory.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG numbers are stored high byte first: 00 00 03 20 gives 3 × 256 + 32 = 800.
  auto big = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
  EXPECT_EQ(big(16), 800);
  EXPECT_EQ(big(20), 600);
}

}  // namespace
