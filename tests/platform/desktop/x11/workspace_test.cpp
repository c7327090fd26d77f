/*
 * Checks that the workspace reads and sets the desktop picture through the one GSettings wallpaper
 * that all screens share. A test takes the list of screens, sets a picture for one of them, and
 * then looks at another screen or at the stored keys to see what changed. A screen taken from the
 * list before its monitor was removed has no picture, and setting one for it fails without
 * touching the settings.
 */
#include "platform/workspace.h"

#include <gtest/gtest.h>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/x11/host.h"
#include "tests/platform/desktop/x11/x11_test_support.h"
#include "tests/support/picture_file.h"
#include "tests/support/session_services.h"

namespace {

using mac::NSScreen;
using mac::NSURL;
using mac::NSWorkspace;

// The workspace's desktop pictures on a desktop of two monitors, which share one wallpaper.
class DesktopWorkspaceTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!session_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
    desktop_.addMonitor("right-half", 640, 0, 640, 800);
    background("picture-uri", "file://" + lake_);
    background("picture-options", "centered");
  }
  std::string picture(const std::string& name) { return writePicture(session_.folder() / name); }
  void background(const std::string& key, const std::string& value) {
    session_.run({"gsettings", "set", "org.gnome.desktop.background", key, value});
  }
  // The tool prints a string value in single quotes, so the expected texts carry them too, as in
  // 'centered'.
  std::string gsettings(const std::string& key) {
    return session_.run({"gsettings", "get", "org.gnome.desktop.background", key});
  }

  SessionServices session_;
  DesktopSession desktop_{{.tray = false}};
  std::unique_ptr<x11::Host> host_ = x11::Host::open(desktop_.display().c_str());
  std::shared_ptr<NSWorkspace> workspace_ = NSWorkspace::sharedWorkspace();
  // The pictures are written into the session's folder while the members are built, so they have
  // to stay below session_; SetUp already needs the path in lake_.
  std::string lake_ = picture("lake.png");
  std::string talk_ = picture("talk.png");
};

TEST_F(DesktopWorkspaceTest, EveryScreenShowsTheWallpaperAndAChangeOnOneIsOnAll) {
  auto screens = NSScreen::screens();
  ASSERT_EQ(screens.size(), 2u);
  for (const auto& screen : screens) {
    EXPECT_EQ(workspace_->desktopImageURLForScreen(screen), NSURL::fileURLWithPath(lake_));
  }
  // The options read from the screen are handed back unchanged, so the stored "centered" has to
  // survive the change of picture.
  auto options = workspace_->desktopImageOptionsForScreen(screens[0]).value();
  EXPECT_EQ(workspace_->setDesktopImageURL(NSURL::fileURLWithPath(talk_), screens[0], options),
            nullptr);
  EXPECT_EQ(workspace_->desktopImageURLForScreen(screens[1]), NSURL::fileURLWithPath(talk_));
  EXPECT_EQ(gsettings("picture-options"), "'centered'");
}

TEST_F(DesktopWorkspaceTest, AScreenThatWasRemovedHasNoPictureAndCannotGetOne) {
  auto screens = NSScreen::screens();
  ASSERT_EQ(screens.size(), 2u);
  // The list was taken before the removal, so screens[1] now stands for a monitor that is gone.
  desktop_.removeMonitor("right-half");
  EXPECT_EQ(workspace_->desktopImageURLForScreen(screens[1]), std::nullopt);
  auto error = workspace_->setDesktopImageURL(NSURL::fileURLWithPath(talk_), screens[1], {});
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->code(), -50);
  EXPECT_EQ(gsettings("picture-uri"), "'file://" + lake_ + "'");
  // The screen that is still there restores the picture all the same.
  EXPECT_EQ(workspace_->setDesktopImageURL(NSURL::fileURLWithPath(lake_), screens[0], {}), nullptr);
}

}  // namespace
