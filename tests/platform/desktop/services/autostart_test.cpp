/*
 * Exercises the desktop entries that start the program at login, from choosing the folder to
 * launching what was written. Each fixture test works in a temporary tree, where AutostartFolder
 * writes, finds and removes entries and the test compares the files or the parsed commands. One
 * parameterised test hands the written entry to GIO and lets a small script report the arguments
 * it received. The last tests need no folder: they check that execLineOf and commandOf undo each
 * other, and what commandOf drops or refuses.
 */
#include "platform/desktop/services/autostart.h"

#include <gio/gdesktopappinfo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/desktop/services/exec_line.h"
#include "tests/support/child_process.h"

namespace {

using desktop::services::AutostartEntry;
using desktop::services::AutostartFolder;
using desktop::services::commandOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Only written into entries and compared as text; the test that really launches something makes
// its own script.
const std::string kProgram = "/opt/Stagecurtain.app/Contents/MacOS/stagecurtain";

std::filesystem::path makeFolder() {
  // mkdtemp replaces the X's in place, so it needs a writable string. It returns that same buffer,
  // which is copied into the path before the string goes away.
  std::string pattern = std::filesystem::temp_directory_path() / "stagecurtain-autostart-XXXXXX";
  return mkdtemp(pattern.data());
}

// A folder of its own for each test, removed after it.
class AutostartTest : public testing::Test {
 protected:
  ~AutostartTest() override { std::filesystem::remove_all(root_); }

  // Makes the folder first, since a test starts without one. The temporary stream closes at the
  // end of the statement, so the contents are on disk before anything reads them.
  void write(const std::string& name, const std::string& contents) {
    std::filesystem::create_directories(folder_.path());
    std::ofstream(folder_.path() / name) << contents;
  }
  // Lists what entries() accepted, in the order it gave them, and not everything in the directory.
  // The tests compare with ElementsAre, so they also depend on that order being by file name.
  std::vector<std::string> files() {
    std::vector<std::string> names;
    for (const AutostartEntry& entry : folder_.entries()) names.push_back(entry.file.filename());
    return names;
  }

  std::filesystem::path root_ = makeFolder();
  // Must stay below root_, whose value it uses: members are initialised in the order of
  // declaration. Neither "config" nor "autostart" exists yet at this point.
  AutostartFolder folder_{root_ / "config" / "autostart"};
};

TEST_F(AutostartTest, TheUserFolderFollowsXdgConfigHome) {
  {
    ScopedEnvironment configHome(Environment{{"XDG_CONFIG_HOME", "/home/me/.cfg"}});
    EXPECT_EQ(AutostartFolder::userFolder(), "/home/me/.cfg/autostart");
  }
  std::filesystem::path fallback = std::filesystem::path(g_get_home_dir()) / ".config/autostart";
  // An empty or a relative value counts as not set, so both lead to .config in the home folder.
  for (const char* value : {"", "relative/config"}) {
    ScopedEnvironment configHome(Environment{{"XDG_CONFIG_HOME", value}});
    EXPECT_EQ(AutostartFolder::userFolder(), fallback) << value;
  }
}

TEST_F(AutostartTest, AddingMakesTheFolderAndOneEntryThatStartsTheProgram) {
  auto added = folder_.addEntryFor(kProgram, {"--desktop"}, "Stagecurtain");
  ASSERT_TRUE(added.ok()) << added.error().message;
  EXPECT_EQ(added.value().file, folder_.path() / "stagecurtain.desktop");
  std::ifstream in(added.value().file);
  std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(contents,
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Stagecurtain\n"
            "Exec=\"" +
                kProgram +
                "\" \"--desktop\"\n"
                "Terminal=false\n");

  // Adding again gives back the entry that is already there instead of writing a second one, so a
  // program may ask for this at every start.
  EXPECT_EQ(folder_.addEntryFor(kProgram, {"--desktop"}, "Stagecurtain").value(), added.value());
  EXPECT_THAT(folder_.entriesOf(kProgram),
              ElementsAre(Field(&AutostartEntry::command, ElementsAre(kProgram, "--desktop"))));
}

TEST_F(AutostartTest, AnEntryWithAnIconNamesItForTheDesktopsSessionSettings) {
  auto created = folder_.create({kProgram, "--desktop"}, "Stagecurtain", "com.example.Icon");
  ASSERT_TRUE(created.ok()) << created.error().message;
  std::ifstream in(created.value().file);
  std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The line breaks on both sides make sure that the icon is a whole line of its own.
  EXPECT_THAT(contents, HasSubstr("\nIcon=com.example.Icon\n"));
}

// Paths with the characters that mean something to a launcher or a shell.
class AutostartLaunchTest : public AutostartTest,
                            public testing::WithParamInterface<std::string> {};

TEST_P(AutostartLaunchTest, TheEntryRunsExactlyTheProgramWithItsArgument) {
  std::filesystem::path folder = root_ / GetParam();
  std::filesystem::create_directories(folder);
  std::filesystem::path program = folder / "stagecurtain";
  std::filesystem::path seen = root_ / "arguments";
  // The script writes its own path and its arguments, each ended by a NUL byte, to a ".part" file
  // and then renames it. The file the test waits for therefore appears only when it is complete.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > '" << seen.string()
                         << ".part' && mv '" << seen.string() << ".part' '" << seen.string()
                         << "'\n";
  // Without the execute permission the launch would fail whatever the entry says.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);

  auto added = folder_.addEntryFor(program, {"--desktop"}, "Stagecurtain");
  ASSERT_TRUE(added.ok()) << added.error().message;
  EXPECT_THAT(folder_.entriesOf(program), SizeIs(1));

  // Started the way the desktop starts it at login.
  GDesktopAppInfo* entry = g_desktop_app_info_new_from_filename(added.value().file.c_str());
  ASSERT_NE(entry, nullptr);
  GError* error = nullptr;
  bool launched = g_app_info_launch(G_APP_INFO(entry), nullptr, nullptr, &error);
  g_object_unref(entry);
  ASSERT_TRUE(launched) << error->message;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The launch returns without waiting for the script, so the test polls for up to ten seconds. If
  // the file never appears, the argument list stays empty and the last check fails.
  while (!std::filesystem::exists(seen) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(seen);
  std::vector<std::string> arguments;
  // Splitting at NUL keeps a path with a line break in one piece, as "new\nline\ttab" needs.
  for (std::string argument; std::getline(in, argument, '\0');) arguments.push_back(argument);
  EXPECT_THAT(arguments, ElementsAre(program.string(), "--desktop"));
}

// Each value becomes a folder name in the program's path. Wrong quoting would show as a split or
// altered argument: a shell would expand $HOME, and the last value would let "--other" through as
// an argument of its own if its quote ended the string.
INSTANTIATE_TEST_SUITE_P(Paths, AutostartLaunchTest,
                         testing::Values("plain", "with spaces", "quote\" and 'single'",
                                         "dollar $HOME and `touch pwned`", "back\\slash\\\\",
                                         ";semicolon&amp|pipe>out", "new\nline\ttab",
                                         "\\\" --other"));

// Each file differs from a proper entry in one way. "older" only begins with the program's path,
// "through-a-shell" has sh as its program, "switched-off" is hidden, and "broken" never closes its
// quote. The other two have the wrong extension or no entry group.
TEST_F(AutostartTest, OtherEntriesCountAsTheAppOnlyWhenTheyRunThatVeryProgram) {
  write("by-hand.desktop",
        "[Desktop Entry]\nType=Application\nExec=" + kProgram + " --desktop %U\n");
  write("older.desktop", "[Desktop Entry]\nType=Application\nExec=" + kProgram + "-old\n");
  write("through-a-shell.desktop",
        "[Desktop Entry]\nType=Application\nExec=sh -c " + kProgram + "\n");
  write("switched-off.desktop",
        "[Desktop Entry]\nType=Application\nHidden=true\nExec=" + kProgram + "\n");
  write("broken.desktop", "[Desktop Entry]\nType=Application\nExec=\"" + kProgram + "\n");
  write("notes.txt", "Exec=" + kProgram + "\n");
  write("not-an-entry.desktop", "just text\n");

  // Being listed is less than being the app's: the hidden entry and the one with the bad Exec line
  // appear here, but entriesOf leaves them out below. The two files that are no entries at all are
  // missing already.
  EXPECT_THAT(files(), ElementsAre("broken.desktop", "by-hand.desktop", "older.desktop",
                                   "switched-off.desktop", "through-a-shell.desktop"));
  EXPECT_THAT(folder_.entriesOf(kProgram),
              ElementsAre(Field(&AutostartEntry::file, folder_.path() / "by-hand.desktop")));
  // The entry written by hand is the app's: adding finds it, removing takes it.
  EXPECT_EQ(folder_.addEntryFor(kProgram, {"--desktop"}, "Stagecurtain").value().file,
            folder_.path() / "by-hand.desktop");
  EXPECT_EQ(folder_.removeEntriesOf(kProgram).value(), 1u);
  EXPECT_THAT(files(), ElementsAre("broken.desktop", "older.desktop", "switched-off.desktop",
                                   "through-a-shell.desktop"));
}

TEST_F(AutostartTest, RemovingTakesEveryEntryOfTheApp) {
  ASSERT_TRUE(folder_.create({kProgram, "--desktop"}, "Stagecurtain").ok());
  // Unlike addEntryFor, create does not look for an existing entry, so the second call writes
  // "stagecurtain-2.desktop". That name is listed first because '-' sorts before '.'.
  ASSERT_TRUE(folder_.create({kProgram, "--desktop"}, "Stagecurtain").ok());
  write("other.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/xclock\n");
  EXPECT_THAT(files(),
              ElementsAre("other.desktop", "stagecurtain-2.desktop", "stagecurtain.desktop"));

  EXPECT_EQ(folder_.removeEntriesOf(kProgram).value(), 2u);
  EXPECT_THAT(files(), ElementsAre("other.desktop"));
  // Finding nothing to remove is a success with a count of zero, not an error.
  EXPECT_EQ(folder_.removeEntriesOf(kProgram).value(), 0u);
}

TEST_F(AutostartTest, ANewEntryNeverReplacesAFileOfAnotherProgram) {
  write("stagecurtain.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/xclock\n");
  auto added = folder_.addEntryFor(kProgram, {"--desktop"}, "Stagecurtain");
  ASSERT_TRUE(added.ok());
  // The usual file name is taken by an entry that runs something else, so the new one gets the
  // next free name; the check below shows the old command still in place.
  EXPECT_EQ(added.value().file, folder_.path() / "stagecurtain-2.desktop");
  EXPECT_THAT(folder_.entries(),
              ElementsAre(Field(&AutostartEntry::command, ElementsAre(kProgram, "--desktop")),
                          testing::AllOf(
                              Field(&AutostartEntry::file, folder_.path() / "stagecurtain.desktop"),
                              Field(&AutostartEntry::command, ElementsAre("/usr/bin/xclock")))));
}

TEST_F(AutostartTest, AFolderThatCannotBeMadeIsAnError) {
  // A plain file named "config" stands where a parent folder is needed, so the folder cannot be
  // created. Reading the entries of a folder that is not there gives an empty list.
  std::ofstream(root_ / "config") << "a file where the folder would go";
  auto added = folder_.addEntryFor(kProgram, {"--desktop"}, "Stagecurtain");
  ASSERT_FALSE(added.ok());
  EXPECT_THAT(folder_.entries(), IsEmpty());
}

// Launchers and the folder's own reading skip an entry that is not UTF-8: one would be written
// that never starts the program and is never found again (a new one at every launch).
TEST_F(AutostartTest, AProgramPathThatIsNotUtf8IsAnErrorAndWritesNothing) {
  // The byte E9 would begin a three-byte sequence in UTF-8, but a slash follows it, so the text is
  // invalid.
  auto added = folder_.addEntryFor("/opt/caf\xe9/stagecurtain", {"--desktop"}, "Stagecurtain");
  ASSERT_FALSE(added.ok());
  EXPECT_THAT(added.error().message, HasSubstr("UTF-8"));
  EXPECT_THAT(folder_.entries(), IsEmpty());
}

TEST(ExecLine, ArgumentsComeBackExactlyWithPercentSignsAndFieldCodeLookalikes) {
  // Since commandOf turns "%%" into one percent sign, the argument "%%" survives only if
  // execLineOf doubles each sign. The last argument holds the four characters that need a
  // backslash inside double quotes.
  std::vector<std::string> command{"/opt/100% sure/%U prog", "--x=%f", "%%", "a\"b$c`d\\e"};
  EXPECT_EQ(commandOf(desktop::services::execLineOf(command)).value(), command);
}

TEST(ExecLine, FieldCodesAreLeftOutAndBadQuotingGivesNothing) {
  // %U and %f vanish without leaving empty arguments, while "100%%" becomes "100%".
  EXPECT_THAT(commandOf("\"/a b/prog\" %U --x=100%% %f").value(),
              ElementsAre("/a b/prog", "--x=100%"));
  EXPECT_THAT(commandOf("prog 'single quoted'").value(), ElementsAre("prog", "single quoted"));
  EXPECT_FALSE(commandOf("\"unterminated").has_value());
  // An empty line gives no value at all, not an empty command, so callers need not check for a
  // missing program name.
  EXPECT_FALSE(commandOf("").has_value());
}

}  // namespace
