#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/required_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// install-deps.sh run by a user who is neither root nor has sudo, on a machine where every
// package is missing: its PATH holds only the tools the script needs and a dpkg-query that
// knows no package.
TEST(InstallDeps, WithoutRootOrSudoItSaysWhatToInstallAndStops) {
  const fs::path bin = makeTempFolder("stagecurtain-bin-");
  for (const char* tool : {"bash", "id", "grep"}) {
    fs::create_symlink(fs::path("/usr/bin") / tool, bin / tool);
  }
  std::ofstream(bin / "dpkg-query") << "#!/usr/bin/bash\nexit 1\n";
  fs::permissions(bin / "dpkg-query", fs::perms::all);
  // A copy, as the user may not reach the source tree.
  fs::copy_file(STAGECURTAIN_SOURCE_DIR "/scripts/install-deps.sh", bin / "install-deps.sh");
  fs::permissions(bin / "install-deps.sh", fs::perms::all);
  fs::permissions(bin, fs::perms::all);
  const fs::path errors = bin / "errors";

  const std::string asOrdinaryUser =
      geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
  const std::string command = asOrdinaryUser + "env PATH=" + bin.string() + " " +
                              (bin / "install-deps.sh").string() + " </dev/null 2>" +
                              errors.string();
  const int status = std::system(command.c_str());
  std::ifstream file(errors);
  const std::string said((std::istreambuf_iterator<char>(file)), {});
  fs::remove_all(bin);

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said;
  EXPECT_THAT(said, HasSubstr("\n  apt-get install -y cmake g++ make pkg-config clang-14 "));
  EXPECT_THAT(said, Not(HasSubstr("sudo")));
}

// Every program that a test or the packaging runs comes from a package that the script
// installs, or from one that every Debian system has.
TEST(InstallDeps, InstallsThePackageOfEveryProgramTheTestsRun) {
  std::ifstream file(STAGECURTAIN_SOURCE_DIR "/scripts/install-deps.sh");
  const std::string script((std::istreambuf_iterator<char>(file)), {});
  const std::string packages = script.substr(0, script.find("\n)\n") + 1);
  for (const auto& [program, package] : packageOfProgram()) {
    if (package == "bash" || package == "dpkg" || package == "util-linux") continue;
    EXPECT_THAT(packages, ::testing::ContainsRegex("[ \n]" + package + "[ \n]"))
        << program << " comes with " << package;
  }
}

TEST(RequiredProgram, AMissingProgramIsNamedWithThePackageThatBringsIt) {
  const fs::path empty = makeTempFolder("stagecurtain-empty-path-");
  try {
    requireProgram("xwininfo", empty.string());
    ADD_FAILURE() << "xwininfo was found in an empty folder";
  } catch (const std::runtime_error& missing) {
    EXPECT_THAT(missing.what(), HasSubstr("xwininfo, which is not installed"));
    EXPECT_THAT(missing.what(), HasSubstr("the Debian package x11-utils"));
  }
  EXPECT_THROW(requireProgram((empty / "nothing").string()), std::runtime_error);
  EXPECT_NO_THROW(requireProgram("bash"));
  fs::remove_all(empty);
}

}  // namespace
