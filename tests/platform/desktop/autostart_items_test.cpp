/*
 * Checks which login item an autostart entry maps to: the enclosing .app bundle, else the program
 * itself, or nothing when the entry is hidden, has no command or names no program file. The
 * fixture writes small program files into a temporary folder of its own. The tests then build both
 * entries and expected URLs from paths relative to that folder.
 */
#include "platform/desktop/autostart_items.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using desktop::loginItemOf;
using desktop::services::AutostartEntry;
using mac::NSURL;

// What an autostart entry stands for among the login items.
class AutostartItemsTest : public testing::Test {
 protected:
  AutostartItemsTest() {
    // The third program sits in a MacOS folder with no .app folder above it, so the folder name
    // alone must not make it a bundle.
    for (const char* program : {"Tool.app/Contents/MacOS/tool", "bin/tool", "Loose/MacOS/tool"}) {
      std::filesystem::create_directories((root_ / program).parent_path());
      std::ofstream(root_ / program) << "#!/bin/sh\n";
    }
  }
  ~AutostartItemsTest() override { std::filesystem::remove_all(root_); }

  AutostartEntry entry(const std::string& program, bool hidden = false) {
    return {
        root_ / "autostart" / "tool.desktop", {(root_ / program).string(), "--desktop"}, hidden};
  }
  NSURL url(const std::string& path) { return NSURL::fileURLWithPath((root_ / path).string()); }

  // Set before the constructor's body runs, which already writes below it. mkdtemp replaces the
  // six X's in place, so the pattern has to be a writable string.
  std::filesystem::path root_ = [] {
    std::string pattern = std::filesystem::temp_directory_path() / "stagecurtain-items-XXXXXX";
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
};

TEST_F(AutostartItemsTest, AnEntryStandsForTheBundleItsProgramIsInElseForItsProgram) {
  EXPECT_EQ(loginItemOf(entry("Tool.app/Contents/MacOS/tool")), url("Tool.app"));
  EXPECT_EQ(loginItemOf(entry("bin/tool")), url("bin/tool"));
  EXPECT_EQ(loginItemOf(entry("Loose/MacOS/tool")), url("Loose/MacOS/tool"));
}

TEST_F(AutostartItemsTest, AnEntryThatStartsNothingThereStandsForNothing) {
  EXPECT_EQ(loginItemOf(entry("Gone.app/Contents/MacOS/gone")), std::nullopt);
  EXPECT_EQ(loginItemOf(entry("Tool.app/Contents/MacOS/tool", /*hidden=*/true)), std::nullopt);
  EXPECT_EQ(loginItemOf(AutostartEntry{root_ / "broken.desktop", {}, false}), std::nullopt);
  EXPECT_EQ(loginItemOf(entry("Tool.app")), std::nullopt);  // a folder is no program
}

}  // namespace
