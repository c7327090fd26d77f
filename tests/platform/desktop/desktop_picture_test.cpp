/*
 * Tests reading and changing the GNOME background through DesktopPicture against the settings of a
 * session the fixture starts. The gsettings tool plays the desktop's part: it puts values in place
 * beforehand and reads back what set stored, so both directions are checked independently of
 * DesktopPicture. The central rule is that putting the earlier picture back also restores its dark
 * variant and options, while a new file that is no picture is refused.
 */
#include "platform/desktop/desktop_picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/picture_file.h"
#include "tests/support/session_services.h"

namespace {

using desktop::DesktopPicture;
using mac::NSURL;
using mac::Value;

constexpr const char* kBackground = "org.gnome.desktop.background";
const desktop::services::WallpaperPlace kScreen{"screen", 0, 1, 0};

class DesktopPictureTest : public testing::Test {
 protected:
  explicit DesktopPictureTest(SessionServices::Options options = {}) : session_(options) {}
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so no test writes to settings this
    // session does not own.
    if (!session_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  }
  std::string picture(const std::string& name) { return writePicture(session_.folder() / name); }
  // Only adds the scheme and escapes nothing, so it suits only paths that need no
  // percent-encoding.
  std::string uriOf(const std::string& path) { return "file://" + path; }
  void gsettingsSet(const std::string& key, const std::string& value) {
    session_.run({"gsettings", "set", kBackground, key, value});
  }
  std::string gsettingsGet(const std::string& key) {
    std::string value = session_.run({"gsettings", "get", kBackground, key});
    // The tool prints a string in quotes, which are cut off here: 'spanned' with 9 characters
    // becomes spanned with 7. Output shorter than two characters is returned as it is.
    return value.size() >= 2 ? value.substr(1, value.size() - 2) : value;
  }

  // Declared before desktopPicture_, so the session is up before that is built and goes only after
  // it is destroyed.
  SessionServices session_;
  DesktopPicture desktopPicture_{desktop::services::DesktopKind::gnome};
};

TEST_F(DesktopPictureTest, ANewPictureAndBackAgainLeaveTheWallpaperAsItWas) {
  std::string lake = picture("lake.png");
  std::string talk = picture("talk.png");
  gsettingsSet("picture-uri", uriOf(lake));
  gsettingsSet("picture-uri-dark", uriOf(picture("lake-at-night.png")));
  gsettingsSet("picture-options", "spanned");

  ASSERT_EQ(desktopPicture_.url(kScreen), NSURL::fileURLWithPath(lake));
  Value::Dictionary options = *desktopPicture_.options(kScreen);
  EXPECT_EQ(options, (Value::Dictionary{{"picture-options", Value("spanned")}}));

  // Every screen gets the new picture with the options of the one it replaces.
  for (int screen = 0; screen < 2; ++screen) {
    // Both passes use the same place, so the second finds talk.png already showing. It must not
    // make the desktop forget lake-at-night.png: the options hold only picture-options, so set has
    // to bring the dark picture back without help from the caller.
    EXPECT_EQ(desktopPicture_.set(NSURL::fileURLWithPath(talk), kScreen, options), nullptr);
  }
  EXPECT_EQ(gsettingsGet("picture-uri"), uriOf(talk));
  EXPECT_EQ(gsettingsGet("picture-uri-dark"), uriOf(talk));
  EXPECT_EQ(gsettingsGet("picture-options"), "spanned");

  for (int screen = 0; screen < 2; ++screen) {
    EXPECT_EQ(desktopPicture_.set(NSURL::fileURLWithPath(lake), kScreen,
                                  *desktopPicture_.options(kScreen)),
              nullptr);
  }
  EXPECT_EQ(gsettingsGet("picture-uri"), uriOf(lake));
  EXPECT_EQ(gsettingsGet("picture-uri-dark"), uriOf(session_.folder() / "lake-at-night.png"));
  EXPECT_EQ(gsettingsGet("picture-options"), "spanned");
}

TEST_F(DesktopPictureTest, APathWithSpacesAndPercentSignsIsItsOwnFileUri) {
  std::string odd = picture("100% sure #1.png");
  EXPECT_EQ(desktopPicture_.set(NSURL::fileURLWithPath(odd), kScreen, {}), nullptr);
  // Percent becomes %25, space %20 and # %23; a bare # would begin a URI fragment. Only the end is
  // compared because the folder differs between sessions.
  EXPECT_THAT(gsettingsGet("picture-uri"), testing::EndsWith("/100%25%20sure%20%231.png"));
  EXPECT_EQ(desktopPicture_.url(kScreen), NSURL::fileURLWithPath(odd));
}

TEST_F(DesktopPictureTest, AFileTheDesktopCannotShowIsAnErrorAndChangesNothing) {
  std::string lake = picture("lake.png");
  gsettingsSet("picture-uri", uriOf(lake));
  // The temporary stream closes at the end of the statement, so the text is in the file before set
  // looks at it. The .png name shows that the ending alone does not make a picture.
  std::ofstream(session_.folder() / "notes.png") << "not a picture";
  struct Case {
    std::string path;
    long code;
  };
  const Case cases[] = {
      {session_.folder() / "missing.png", 4},
      {session_.folder() / "notes.png", 259},
      {session_.folder(), 259},
  };
  for (const Case& test : cases) {
    auto error = desktopPicture_.set(NSURL::fileURLWithPath(test.path), kScreen, {});
    ASSERT_NE(error, nullptr) << test.path;
    EXPECT_EQ(error->domain(), "NSCocoaErrorDomain");
    EXPECT_EQ(error->code(), test.code) << test.path;
    EXPECT_EQ(gsettingsGet("picture-uri"), uriOf(lake));
  }
}

// What the desktop showed goes back even when the host could not show it itself: a slideshow,
// a file that went away, a format without an image loader.
TEST_F(DesktopPictureTest, APictureThatIsNoImageStillGoesBack) {
  std::ofstream(session_.folder() / "timed.xml") << "<background><static/></background>\n";
  std::ofstream(session_.folder() / "photo.jxl") << "not loadable here";
  const std::string pictures[] = {session_.folder() / "timed.xml", session_.folder() / "gone.png",
                                  session_.folder() / "photo.jxl"};
  std::string talk = picture("talk.png");
  // One DesktopPicture serves all three rounds while gsettings changes the background in between,
  // so what it restores must come from the current round, not from the first.
  for (const std::string& before : pictures) {
    gsettingsSet("picture-uri", uriOf(before));
    gsettingsSet("picture-uri-dark", uriOf(before + "-dark"));
    gsettingsSet("picture-options", "centered");
    std::optional<NSURL> url = desktopPicture_.url(kScreen);
    ASSERT_EQ(url, NSURL::fileURLWithPath(before));
    Value::Dictionary options = *desktopPicture_.options(kScreen);
    ASSERT_EQ(desktopPicture_.set(NSURL::fileURLWithPath(talk), kScreen, options), nullptr);
    EXPECT_EQ(gsettingsGet("picture-uri"), uriOf(talk));
    // gone.png does not exist, and as a new picture such a path is an error. Here it is accepted
    // because it is what the desktop showed before talk.png.
    EXPECT_EQ(desktopPicture_.set(*url, kScreen, options), nullptr) << before;
    EXPECT_EQ(gsettingsGet("picture-uri"), uriOf(before));
    EXPECT_EQ(gsettingsGet("picture-uri-dark"), uriOf(before + "-dark"));
    EXPECT_EQ(gsettingsGet("picture-options"), "centered");
  }
}

TEST_F(DesktopPictureTest, APictureThatIsNoFileHasNoUrl) {
  // A valid URI, but not of the file scheme, so url gives nothing rather than a path made from it.
  gsettingsSet("picture-uri", "https://example.org/picture.png");
  EXPECT_EQ(desktopPicture_.url(kScreen), std::nullopt);
}

class DesktopPictureWithoutSchemasTest : public DesktopPictureTest {
 protected:
  DesktopPictureWithoutSchemasTest()
      : DesktopPictureTest(SessionServices::withoutDesktopSchemas()) {}
};

TEST_F(DesktopPictureWithoutSchemasTest, NothingIsReadAndSettingIsAnError) {
  EXPECT_EQ(desktopPicture_.url(kScreen), std::nullopt);
  EXPECT_EQ(desktopPicture_.options(kScreen), std::nullopt);
  // The picture itself is a proper one, so the error can only come from the settings that are not
  // there.
  auto error = desktopPicture_.set(NSURL::fileURLWithPath(picture("talk.png")), kScreen, {});
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->code(), 512);
}

}  // namespace
