/*
 * Writes small app bundles to a temporary folder and checks the name and executable that
 * desktop::appNamesOf reads from each. A table pairs the Info.plist entries with the expected
 * result, and one loop builds, reads and compares each row.
 */
#include "platform/desktop/app_names.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/bundle.h"

namespace {

// A bundle whose Info.plist holds ENTRIES (its dictionary's XML), or that has none.
mac::NSBundle bundleWith(const std::filesystem::path& bundle, const char* entries) {
  std::filesystem::create_directories(bundle / "Contents");
  if (entries) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the bundle is opened below.
    std::ofstream(bundle / "Contents" / "Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << entries
        << "</dict></plist>\n";
  }
  return mac::NSBundle(bundle.string());
}

TEST(DesktopAppNames, ComeFromTheBundlesInfoPlistElseItsFolderName) {
  struct Case {
    const char* entries;
    std::string name;
    std::string executable;
  };
  // Each value falls back separately: with only an executable given, the name is still "Other",
  // from Other.app. An empty string or an integer counts as missing.
  const Case cases[] = {
      {"<key>CFBundleName</key><string>Curtain Call</string>"
       "<key>CFBundleExecutable</key><string>curtain-call</string>",
       "Curtain Call", "curtain-call"},
      {"<key>CFBundleExecutable</key><string>curtain-call</string>", "Other", "curtain-call"},
      {"<key>CFBundleName</key><string></string><key>CFBundleExecutable</key><integer>3</integer>",
       "Other", "Other"},
      {nullptr, "Other", "Other"},
  };
  std::string pattern = (std::filesystem::temp_directory_path() / "app-names-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  int index = 0;
  for (const Case& c : cases) {
    // A numbered parent keeps the folder name the same while no case sees an earlier Info.plist.
    const auto bundle = folder / std::to_string(index++) / "Other.app";
    const desktop::AppNames names = desktop::appNamesOf(bundleWith(bundle, c.entries));
    EXPECT_EQ(names.name, c.name) << (c.entries ? c.entries : "no Info.plist");
    EXPECT_EQ(names.executable, c.executable) << (c.entries ? c.entries : "no Info.plist");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
