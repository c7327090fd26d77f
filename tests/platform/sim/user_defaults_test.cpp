/*
 * Checks that user defaults survive a reboot of the simulated Mac and that a damaged defaults file
 * is set aside rather than lost. Both tests write, reboot so that the file is read again, and then
 * look at the values and at the directory that holds the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/foundation/defaults_store.h"
#include "platform/user_defaults.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

namespace fs = std::filesystem;

// The listing includes the file itself, and a directory iterator gives no fixed order.
std::vector<fs::path> filesBesides(const std::string& path) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    files.push_back(entry.path());
  }
  return files;
}

TEST(UserDefaults, KeepEveryTypeAcrossARebootOfTheMac) {
  AppWorld world;
  const Value::Dictionary stored = {
      {"bool", Value(true)},
      {"integer", Value(-5)},
      {"real", Value(1440.0)},
      {"string", Value("/Users/me/Pictures/talk.png")},
      {"array", integerArray({12, 11})},
      {"dictionary", Value(Value::Dictionary{{"nested", Value("x")}})},
  };
  world->launchApp();
  world->act([&] {
    auto defaults = NSUserDefaults::standardUserDefaults();
    for (const auto& [key, value] : stored) defaults->setObject(value, key);
    // Overwrites the true stored by the loop, so the later write must win. The comparison after
    // the reboot therefore treats "bool" apart from the rest.
    defaults->setBool(false, "bool");
    defaults->setObject(Value("gone"), "removed");
    defaults->removeObjectForKey("removed");
  });
  world.reboot();
  world->launchApp();
  world->act([&] {
    auto defaults = NSUserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults->objectForKey("bool"), Value(false));
    for (const auto& [key, value] : stored) {
      if (key != "bool") {
        EXPECT_EQ(defaults->objectForKey(key), value) << key;
      }
    }
    EXPECT_FALSE(defaults->objectForKey("removed"));
  });
  // Written through a temporary file that is renamed: nothing but the file remains.
  EXPECT_EQ(filesBesides(world.defaultsPath()), std::vector<fs::path>{world.defaultsPath()});
}

TEST(UserDefaults, AnUnreadableFileIsMovedAsideAndTheAppStartsEmpty) {
  AppWorld world;
  world.reboot();  // let the test write the file before the next boot reads it
  { std::ofstream(world.defaultsPath()) << "<plist><dict><key>broken"; }
  // The capture spans only the reboot that reads the broken file, so the message holds what that
  // read reported.
  testing::internal::CaptureStderr();
  world.reboot();
  const std::string message = testing::internal::GetCapturedStderr();
  world->launchApp();
  EXPECT_TRUE(world->appRunning());
  // Only what a first launch writes.
  EXPECT_EQ(world->defaults().all(),
            (std::map<std::string, Value>{{"kUserdeaultsLaunchAtLogin", Value(true)}}));

  const auto files = filesBesides(world.defaultsPath());
  auto aside = std::find_if(files.begin(), files.end(), [&](const fs::path& file) {
    return file.string().find(".unreadable-") != std::string::npos;
  });
  // Stops the test here if no file was set aside, since the lines below dereference the iterator.
  ASSERT_NE(aside, files.end());
  std::ifstream kept(*aside);
  std::string contents((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(contents, "<plist><dict><key>broken");
  // The message must name the file that keeps the old contents, and do so in a single line.
  EXPECT_NE(message.find(aside->string()), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
}

}  // namespace
