// The Debian package as a desktop user gets it: made by CPack, installed by dpkg into a fresh
// root of its own (the layout it has under /, with this machine's libraries), its desktop files
// checked by the desktop's own validators, the installed `stagecurtain --desktop` started on a
// private X desktop, and removed by dpkg again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/required_program.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kAppId = "com.stagecurtain.Stagecurtain";

std::string fileText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A PNG's width and height, from its header.
std::pair<unsigned, unsigned> pngSize(const fs::path& path) {
  const std::string bytes = fileText(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto number = [&](std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
      value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {number(16), number(20)};
}

class InstalledPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool :
         {"dpkg", "dpkg-deb", "file", "dpkg-shlibdeps", "desktop-file-validate", "appstreamcli"}) {
      requireProgram(tool);
    }
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Makes the package of the build into a folder of its own; its path.
  fs::path makePackage() {
    const fs::path output = folder_ / "package";
    const ToolOutcome made = runTool({STAGECURTAIN_CPACK, "-G", "DEB", "-B", output.string(),
                                      "--config", STAGECURTAIN_BUILD_DIR "/CPackConfig.cmake"},
                                     {}, std::chrono::seconds(90));
    EXPECT_EQ(made.status, 0) << made.output << made.errors;
    for (const auto& file : fs::directory_iterator(output)) {
      if (file.path().extension() == ".deb") return file.path();
    }
    ADD_FAILURE() << "no package in " << output << ": " << made.output;
    return {};
  }

  std::string field(const fs::path& package, const char* name) {
    return runTool({"dpkg-deb", "--field", package.string(), name}, {}).output;
  }

  // dpkg on the test's own root.
  ToolOutcome dpkg(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {"dpkg", "--root=" + root_.string(), "--log=/dev/null", "--force-not-root"});
    return runTool(arguments, {}, std::chrono::seconds(60));
  }

  fs::path folder_ = fs::temp_directory_path() / ("installed-package-" + std::to_string(getpid()));
  fs::path root_ = folder_ / "root";
};

TEST_F(InstalledPackage, InstalledItStartsOnTheDesktopWithItsEntryIconAndAutostartEntry) {
  const fs::path package = makePackage();
  ASSERT_FALSE(package.empty());

  // Depends covers the desktop program's libraries, not only the simulator's.
  const std::string depends = field(package, "Depends");
  for (const char* library : {"libx11-6", "libxtst6", "libxrandr2", "libpulse0", "libcairo2"}) {
    EXPECT_THAT(depends, HasSubstr(library));
  }
  EXPECT_THAT(field(package, "Description"), Not(HasSubstr("simulated Mac\n")));

  // An empty package database: the root has none of the libraries the package depends on.
  for (const char* folder : {"info", "updates", "triggers"})
    fs::create_directories(root_ / "var" / "lib" / "dpkg" / folder);
  std::ofstream(root_ / "var" / "lib" / "dpkg" / "status") << "";
  const ToolOutcome installed = dpkg({"--force-depends", "--install", package.string()});
  ASSERT_EQ(installed.status, 0) << installed.output << installed.errors;
  const fs::path share = root_ / "usr" / "share";
  const fs::path entry = share / "applications" / (std::string(kAppId) + ".desktop");
  const ToolOutcome entryChecked = runTool({"desktop-file-validate", entry.string()}, {});
  EXPECT_EQ(entryChecked.status, 0) << entryChecked.output << entryChecked.errors;
  EXPECT_EQ(entryChecked.output, "");
  const std::string entryText = fileText(entry);
  EXPECT_THAT(entryText, HasSubstr("\nExec=stagecurtain --desktop\n"));
  EXPECT_THAT(entryText, HasSubstr("\nIcon=" + std::string(kAppId) + "\n"));
  const ToolOutcome metainfoChecked =
      runTool({"appstreamcli", "validate", "--no-net",
               (share / "metainfo" / (std::string(kAppId) + ".metainfo.xml")).string()},
              {}, std::chrono::seconds(30));
  EXPECT_EQ(metainfoChecked.status, 0) << metainfoChecked.output << metainfoChecked.errors;

  const fs::path icons = share / "icons" / "hicolor";
  EXPECT_TRUE(fs::is_regular_file(icons / "scalable" / "apps" / (std::string(kAppId) + ".svg")));
  for (unsigned size : {16u, 24u, 32u, 48u, 64u, 128u, 256u}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(pngSize(icons / folder / "apps" / (std::string(kAppId) + ".png")),
              std::make_pair(size, size))
        << folder;
  }

  // The installed simulator draws its screens with the module it loads at the first screenshot.
  const fs::path shot = folder_ / "screen.png";
  const fs::path shooting = folder_ / "shooting";
  std::ofstream(shooting) << "screenshot " << shot.string() << "\nexit\n";
  const ToolOutcome drawn = runTool(
      {(root_ / "usr" / "bin" / "stagecurtain").string(), "--no-echo", "--script",
       shooting.string(), "--defaults", (folder_ / "simulated.plist").string()},
      {{"XDG_CONFIG_HOME", (folder_ / "simulated-config").string()}}, std::chrono::seconds(60));
  EXPECT_EQ(drawn.status, 0) << drawn.output << drawn.errors;
  EXPECT_EQ(pngSize(shot), std::make_pair(2880u, 1800u)) << drawn.output << drawn.errors;

  // The installed program, from the PATH as the desktop entry runs it, on a desktop with a tray.
  DesktopSession session;
  const fs::path config = folder_ / "config";
  const fs::path script = folder_ / "script";
  std::ofstream(script) << "wait 1\nstate statusItem\nexit\n";
  const ToolOutcome ran =
      runTool({(root_ / "usr" / "bin" / "stagecurtain").string(), "--desktop", "--no-echo",
               "--script", script.string(), "--defaults", (folder_ / "defaults.plist").string()},
              {{"DISPLAY", session.display()},
               {"XDG_CONFIG_HOME", config.string()},
               {"PATH", (root_ / "usr" / "bin").string() + ":/usr/bin:/bin"}},
              std::chrono::seconds(60));
  ASSERT_EQ(ran.status, 0) << ran.output << ran.errors;
  std::string stateLine;
  std::istringstream lines(ran.output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.front() == '{') stateLine = line;
  }
  ASSERT_FALSE(stateLine.empty()) << ran.output;
  EXPECT_EQ(nlohmann::json::parse(stateLine)["inTray"], true) << stateLine;

  // The first launch turns launch at login on: the entry starts the installed program, with
  // the installed icon.
  const fs::path installedProgram =
      fs::canonical(root_ / "usr" / "lib" / "stagecurtain" / "Stagecurtain.app" / "Contents" /
                    "MacOS" / "stagecurtain");
  const std::string autostart = fileText(config / "autostart" / "stagecurtain.desktop");
  EXPECT_THAT(autostart, HasSubstr("\nExec=\"" + installedProgram.string() + "\" \"--desktop\"\n"));
  EXPECT_THAT(autostart, HasSubstr("\nIcon=" + std::string(kAppId) + "\n"));

  // Removed, nothing of it is left.
  const ToolOutcome removed = dpkg({"--remove", "stagecurtain"});
  EXPECT_EQ(removed.status, 0) << removed.output << removed.errors;
  for (const fs::path& gone : {installedProgram, root_ / "usr" / "bin" / "stagecurtain", entry,
                               icons / "scalable" / "apps" / (std::string(kAppId) + ".svg")}) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(gone))) << gone;
  }
}

}  // namespace
