/*
 * Installs the built program with CMake into a temporary prefix named after the process id, then
 * checks the installed tree by path, the manual and the shell completion by their text, and the
 * program by running it through its launcher. The steps run as shell commands that send their
 * output to files, which are then read back. The install has to come first, since every later step
 * uses what it put there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

// `cmake --install` into a prefix of its own, and the program run from there as a user runs it.

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The text must hold no single quote, which would end the quoting early. The bash snippet below
// also passes through here, so it uses double quotes only.
std::string shellQuoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// A file that cannot be opened gives an empty string, so a missing one shows up as a failed match
// on its text.
std::string contentsOf(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

// The raw value is a wait status, not the exit code: on Linux, exit 3 comes back as 768. A command
// ended by a signal gives -1, which no exit code can equal.
int exitStatus(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ConsoleInstall, TheInstalledProgramRunsFromThePathWithItsBundleManualAndCompletion) {
  const fs::path prefix =
      fs::temp_directory_path() / ("stagecurtain-install-" + std::to_string(getpid()));
  fs::remove_all(prefix);
  // The log lies beside the prefix because the shell opens it before cmake has made that folder.
  ASSERT_EQ(exitStatus(shellQuoted(STAGECURTAIN_CMAKE) + " --install " +
                       shellQuoted(STAGECURTAIN_BUILD_DIR) + " --prefix " + shellQuoted(prefix) +
                       " > " + shellQuoted(prefix.string() + ".log")),
            0)
      << contentsOf(prefix.string() + ".log");

  const fs::path launcher = prefix / "bin" / "stagecurtain";
  ASSERT_TRUE(fs::is_symlink(launcher));
  const fs::path bundle = prefix / "lib" / "stagecurtain" / "Stagecurtain.app";
  EXPECT_TRUE(fs::is_regular_file(bundle / "Contents" / "Info.plist"));
  EXPECT_TRUE(fs::is_regular_file(bundle / "Contents" / "Resources" / "Main.storyboard"));
  EXPECT_TRUE(fs::is_regular_file(bundle / "Contents" / "MacOS" / "stagecurtain-desktop"));
  // The manual page has the options and the console's commands.
  const std::string manual = contentsOf(prefix / "share" / "man" / "man1" / "stagecurtain.1");
  EXPECT_THAT(manual, HasSubstr("\\-\\-script"));
  EXPECT_THAT(manual, HasSubstr(".SH COMMANDS"));
  for (const char* command :
       {".B rclick status", ".B screenshot FILE [SCREEN]", ".B sim os VERSION"})
    EXPECT_THAT(manual, HasSubstr(command));

  // The completion offers every option that --help lists.
  const fs::path completion = prefix / "share" / "bash-completion" / "completions" / "stagecurtain";
  const fs::path offered = prefix / "offered";
  // After the quoted snippet, bash takes the completion file as $0. COMP_WORDS and COMP_CWORD
  // stand in for what bash sets when Tab is pressed after "stagecurtain --".
  ASSERT_EQ(exitStatus("bash -c " +
                       shellQuoted("source \"$0\" && COMP_WORDS=(stagecurtain --) COMP_CWORD=1 && "
                                   "_stagecurtain && printf \"%s\\n\" \"${COMPREPLY[@]}\"") +
                       " " + shellQuoted(completion) + " > " + shellQuoted(offered)),
            0);
  // With a newline in front, the first offer is enclosed by newlines like the rest, so an option
  // cannot match inside a longer one.
  const std::string offers = "\n" + contentsOf(offered);
  ASSERT_EQ(exitStatus(shellQuoted(bundle / "Contents" / "MacOS" / "stagecurtain") + " --help > " +
                       shellQuoted(prefix / "help")),
            0);
  const std::string help = contentsOf(prefix / "help");
  const std::regex option("(^|[ ,])(--[a-z-]+)");
  int options = 0;
  for (auto found = std::sregex_iterator(help.begin(), help.end(), option);
       found != std::sregex_iterator(); ++found, ++options) {
    EXPECT_THAT(offers, HasSubstr("\n" + (*found)[2].str() + "\n"));
  }
  // Without this floor the loop would pass on a help text in which no option was found.
  EXPECT_GE(options, 10);

  // Run through the launcher, from the installed bundle: the login item names that bundle.
  std::ofstream(prefix / "script") << "state loginItems\n";
  const fs::path out = prefix / "out";
  const std::string run = "env PATH=" + shellQuoted(launcher.parent_path()) + ":/usr/bin:/bin " +
                          "stagecurtain --no-echo --script " + shellQuoted(prefix / "script") +
                          " --defaults " + shellQuoted(prefix / "defaults.plist") + " > " +
                          shellQuoted(out);
  EXPECT_EQ(exitStatus(run), 0);
  EXPECT_THAT(contentsOf(out), HasSubstr("[\"" + fs::canonical(bundle).string() + "\"]"));
  fs::remove_all(prefix);
  fs::remove(prefix.string() + ".log");
}

}  // namespace
