/*
 * Installs the build tree with cmake into a temporary prefix named after the process id, checks
 * the launcher link, bundle, manual and completion there, then runs the program by its bare name.
 * The shell carries out each step, so paths go through quoting and the wait status is decoded into
 * a plain exit code. The run needs the install to have succeeded, which is why that step is an
 * assertion and the file checks are mostly expectations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// `cmake --install` into a prefix of its own, and the program run from there as a user runs it.

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Single quotes keep spaces and dollar signs literal for the shell; the path itself must hold no
// single quote, which would end the quoting early.
std::string shellQuoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

std::string contentsOf(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

// A command ended by a signal has no exit code and gives -1, which cannot be mistaken for a real
// status of 0 to 255.
int exitStatus(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ConsoleInstall, TheInstalledProgramRunsFromThePathWithItsBundleManualAndCompletion) {
  const fs::path prefix =
      fs::temp_directory_path() / ("stagecurtain-install-" + std::to_string(getpid()));
  fs::remove_all(prefix);
  // The log lies beside the prefix because the shell opens it before cmake runs, when the prefix
  // has just been removed.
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
  EXPECT_THAT(contentsOf(prefix / "share" / "man" / "man1" / "stagecurtain.1"),
              HasSubstr("\\-\\-script"));
  const fs::path completion = prefix / "share" / "bash-completion" / "completions" / "stagecurtain";
  // bash hands the first argument after the command text to it as $0, so the completion's path
  // needs no second level of quoting.
  EXPECT_EQ(
      exitStatus("bash -c " + shellQuoted("source \"$0\" && complete -p stagecurtain >/dev/null") +
                 " " + shellQuoted(completion)),
      0);

  // Run through the launcher, from the installed bundle: the login item names that bundle.
  std::ofstream(prefix / "script") << "state loginItems\n";
  const fs::path out = prefix / "out";
  const std::string run = "env PATH=" + shellQuoted(launcher.parent_path()) + ":/usr/bin:/bin " +
                          "stagecurtain --no-echo --script " + shellQuoted(prefix / "script") +
                          " --defaults " + shellQuoted(prefix / "defaults.plist") + " > " +
                          shellQuoted(out);
  EXPECT_EQ(exitStatus(run), 0);
  // The path is made canonical because a temporary folder may itself lie behind a symbolic link.
  EXPECT_THAT(contentsOf(out), HasSubstr("[\"" + fs::canonical(bundle).string() + "\"]"));
  fs::remove_all(prefix);
  fs::remove(prefix.string() + ".log");
}

}  // namespace
