/*
 * Runs the Do Not Disturb, wallpaper and general settings code against GSettings in a session made
 * for the test. Changes go in through the classes under test and are mostly read back with the
 * gsettings tool, so a value has to have left this process to count. The failure tests check both
 * the kind of error and that the old values are still there. Sessions with no desktop schemas or
 * with a locked key are set up by tests outside the fixture, which make their own.
 */
#include "platform/desktop/services/desktop_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/services/do_not_disturb.h"
#include "platform/desktop/services/wallpaper.h"
#include "tests/support/session_services.h"

namespace {

using desktop::services::DesktopKind;
using desktop::services::DesktopSettings;
using desktop::services::DoNotDisturb;
using desktop::services::ErrorKind;
using desktop::services::WallpaperPlace;
using desktop::services::WallpaperValues;

const WallpaperPlace kPlace{"screen", 0, 1, 0};

std::unique_ptr<desktop::services::WallpaperSettings> gnomeWallpaper() {
  return desktop::services::wallpaperSettingsOf(DesktopKind::gnome);
}

constexpr const char* kBackground = "org.gnome.desktop.background";

// A text as gsettings prints it.
std::string printed(const std::string& text) {
  // gsettings prints a string in single quotes, or in double quotes when it contains an
  // apostrophe, as with "it's%20here.png". A text with both kinds of quote would need escaping,
  // which this does not do.
  return text.find('\'') == std::string::npos ? "'" + text + "'" : "\"" + text + "\"";
}

class DesktopSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    // GSettings keeps one default backend for the whole process. A later session in the same
    // process would not be the one it writes to, so the test is skipped.
    if (!session_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  }
  std::string gsettings(const std::string& schema, const std::string& key) {
    return session_.run({"gsettings", "get", schema, key});
  }

  SessionServices session_;
};

TEST_F(DesktopSettingsTest, DoNotDisturbIsTheBannersSwitchedOff) {
  DoNotDisturb dnd(DesktopKind::gnome, "stagecurtain");
  EXPECT_FALSE(dnd.isOn().value());
  ASSERT_TRUE(dnd.set(true).ok());
  EXPECT_EQ(gsettings("org.gnome.desktop.notifications", "show-banners"), "false");
  EXPECT_TRUE(dnd.isOn().value());

  // Changed from outside while dnd still exists: isOn has to report the desktop's present value,
  // not what was last set through the object.
  session_.run({"gsettings", "set", "org.gnome.desktop.notifications", "show-banners", "true"});
  EXPECT_FALSE(dnd.isOn().value());
  ASSERT_TRUE(dnd.set(true).ok());
  ASSERT_TRUE(dnd.set(false).ok());
  EXPECT_EQ(gsettings("org.gnome.desktop.notifications", "show-banners"), "true");
}

TEST_F(DesktopSettingsTest, TheWallpaperIsWrittenAndPutBackExactly) {
  session_.run({"gsettings", "set", kBackground, "picture-uri", "file:///home/me/Lake%20View.jpg"});
  session_.run({"gsettings", "set", kBackground, "picture-uri-dark", "file:///home/me/dark.jpg"});
  session_.run({"gsettings", "set", kBackground, "picture-options", "spanned"});
  auto wallpaper = gnomeWallpaper();
  // Taken before show, as restore needs the complete earlier state. The light and dark pictures
  // differ on purpose, so putting one value back into both keys would be noticed.
  auto before = wallpaper->values(kPlace);
  ASSERT_TRUE(before.ok()) << before.error().message;
  // The stored URI has %20, and the path that comes back has a real space.
  EXPECT_EQ(wallpaper->shown(kPlace).value().picture, "/home/me/Lake View.jpg");
  EXPECT_EQ(wallpaper->shown(kPlace).value().placement, "spanned");

  ASSERT_TRUE(
      wallpaper->show(kPlace, "/talk/it's here.png", {{"picture-options", "centered"}}).ok());
  // Both the light and the dark key get the new picture, so it shows in either colour scheme. The
  // space is encoded as %20 while the apostrophe stays as it is.
  EXPECT_EQ(gsettings(kBackground, "picture-uri"), printed("file:///talk/it's%20here.png"));
  EXPECT_EQ(gsettings(kBackground, "picture-uri-dark"), printed("file:///talk/it's%20here.png"));
  EXPECT_EQ(gsettings(kBackground, "picture-options"), printed("centered"));

  ASSERT_TRUE(wallpaper->restore(before.value()).ok());
  EXPECT_EQ(gsettings(kBackground, "picture-uri"), printed("file:///home/me/Lake%20View.jpg"));
  EXPECT_EQ(gsettings(kBackground, "picture-uri-dark"), printed("file:///home/me/dark.jpg"));
  EXPECT_EQ(gsettings(kBackground, "picture-options"), printed("spanned"));
}

TEST_F(DesktopSettingsTest, AnOptionTheDesktopDoesNotKnowChangesNoneOfTheWallpaper) {
  auto wallpaper = gnomeWallpaper();
  WallpaperValues before = wallpaper->values(kPlace).value();
  auto status = wallpaper->show(kPlace, "/new.png", {{"picture-options", "tiled"}});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().kind, ErrorKind::invalidArgument);
  // The picture itself was valid, so this fails if show writes it before finding out that the
  // option is not accepted.
  EXPECT_EQ(wallpaper->values(kPlace).value(), before);
}

TEST_F(DesktopSettingsTest, KeysThatAreNotThereOrOfAnotherTypeAreErrors) {
  auto background = DesktopSettings::open(kBackground);
  ASSERT_TRUE(background.ok());
  // GLib ends the process when a key is missing or is read as the wrong type, so both have to be
  // found out before GLib is asked. Here a string key is read as a boolean.
  EXPECT_EQ(background.value().boolean("picture-uri").error().kind, ErrorKind::invalidArgument);
  EXPECT_EQ(background.value().string("no-such-key").error().kind, ErrorKind::invalidArgument);
  EXPECT_EQ(background.value().setBoolean("picture-options", true).error().kind,
            ErrorKind::invalidArgument);
  // The first pair is valid and the second is not. The whole set is refused, and the check after
  // it shows that the valid half was not written either.
  EXPECT_EQ(background.value()
                .setStrings({{"picture-uri", "file:///a.png"}, {"no-such-key", "x"}})
                .error()
                .kind,
            ErrorKind::invalidArgument);
  EXPECT_NE(gsettings(kBackground, "picture-uri"), printed("file:///a.png"));

  auto missing = DesktopSettings::open("org.example.not-installed");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().kind, ErrorKind::unavailable);
  EXPECT_EQ(missing.error().message, "no settings schema org.example.not-installed");
}

// dconf takes the write, then cannot store it (its folder is gone, a file in its place) and
// drops it: the value read back is the old one, and the write is an error, not a success.
TEST_F(DesktopSettingsTest, AWriteTheStoreTakesAndThenDropsIsAnError) {
  auto background = DesktopSettings::open(kBackground);
  ASSERT_TRUE(background.ok());
  // A first write that succeeds gives the old value to compare with later, and makes dconf create
  // its folder, which the next lines move away.
  ASSERT_TRUE(background.value().setStrings({{"picture-uri", "file:///before.png"}}).ok());
  const std::filesystem::path store = session_.configHome() / "dconf";
  ASSERT_TRUE(std::filesystem::is_directory(store));
  std::filesystem::rename(store, session_.folder() / "dconf-aside");
  // With a file under that name, the folder cannot simply be created again by the next write.
  std::ofstream(store.string()) << "not a folder";

  auto status = background.value().setStrings({{"picture-uri", "file:///dropped.png"}});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().kind, ErrorKind::failed);
  EXPECT_EQ(status.error().message,
            "the desktop did not keep picture-uri in " + std::string(kBackground));
  EXPECT_EQ(background.value().string("picture-uri").value(), "file:///before.png");

  // The file has to go first, because a folder cannot be renamed onto a plain file.
  std::filesystem::remove(store);
  std::filesystem::rename(session_.folder() / "dconf-aside", store);
}

// A system whose GSettings has no desktop schemas: every call is an error, never GLib's abort.
TEST(DesktopSettingsWithoutSchemas, EveryCallIsUnavailable) {
  // A plain TEST, since the fixture would already have started an ordinary session. The same
  // ownership check is therefore repeated here.
  SessionServices session(SessionServices::withoutDesktopSchemas());
  if (!session.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  DoNotDisturb dnd(DesktopKind::gnome, "stagecurtain");
  EXPECT_EQ(dnd.isOn().error().kind, ErrorKind::unavailable);
  EXPECT_EQ(dnd.set(true).error().kind, ErrorKind::unavailable);
  auto wallpaper = gnomeWallpaper();
  EXPECT_EQ(wallpaper->shown(kPlace).error().kind, ErrorKind::unavailable);
  EXPECT_EQ(wallpaper->show(kPlace, "/a.png", {}).error().kind, ErrorKind::unavailable);
  // Settings of this system that are there still work.
  auto unrelated = DesktopSettings::open("org.stagecurtain.unrelated");
  // A missing schema makes only the calls that need it unavailable; GSettings as a whole still
  // reads and writes.
  ASSERT_TRUE(unrelated.ok());
  EXPECT_TRUE(unrelated.value().setBoolean("flag", true).ok());
  EXPECT_EQ(session.run({"gsettings", "get", "org.stagecurtain.unrelated", "flag"}), "true");
}

// A wallpaper the system's administrator locked: a write is refused and changes nothing.
TEST(DesktopSettingsWithALockedWallpaper, WritingIsAnErrorAndChangesNothing) {
  // The value is in GVariant text form, so the single quotes belong to it.
  SessionServices session(SessionServices::withLockedSettings(
      {{"/org/gnome/desktop/background/picture-uri", "'file:///company.png'"}}));
  if (!session.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  auto wallpaper = gnomeWallpaper();
  WallpaperValues before = wallpaper->values(kPlace).value();
  EXPECT_EQ(wallpaper->shown(kPlace).value().picture, "/company.png");
  // Only picture-uri is locked; picture-options could be written. Comparing all the values
  // afterwards shows that the placement was not changed on its own.
  auto status = wallpaper->show(kPlace, "/talk.png", {{"picture-options", "centered"}});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().kind, ErrorKind::failed);
  EXPECT_EQ(wallpaper->values(kPlace).value(), before);
}

}  // namespace
