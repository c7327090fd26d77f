/*
 * Drives Do Not Disturb and the wallpaper through the services under test, then reads the result
 * back with gsettings or xfconf-query in the same session. Tables of cases feed the parameterised
 * suites, while XFCE's wallpaper, an unsupported desktop and the rules for naming a desktop have
 * tests of their own. Tests that need a session build it before the services or the picture
 * object, so those are destroyed while the session still stands. Tests that rely on GSettings skip
 * themselves when the session does not own the settings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/desktop/desktop_picture.h"
#include "platform/desktop/desktop_services.h"
#include "presentation/do_not_disturb.h"
#include "tests/support/picture_file.h"
#include "tests/support/session_services.h"

// Do Not Disturb and the wallpaper on each desktop, through its own settings and its own
// daemons, checked from outside with the desktop's own tools.

namespace {

using desktop::services::DesktopKind;
using desktop::services::WallpaperPlace;
using mac::NSURL;

// The expected answers are texts because the switches have opposite senses. GNOME and Cinnamon
// store whether banners are shown, so "on" reads "false"; XFCE and MATE store Do Not Disturb
// itself, so "on" reads "true".
struct DesktopCase {
  const char* currentDesktop;
  DesktopKind kind;
  bool xfconf;                   // whether it keeps its settings in xfconfd
  std::vector<std::string> dnd;  // the desktop's tool that reads its Do Not Disturb switch
  const char* dndOn;             // what the tool says while it is on
  const char* dndOff;
};

const DesktopCase kDesktops[] = {
    {"GNOME",
     DesktopKind::gnome,
     false,
     {"gsettings", "get", "org.gnome.desktop.notifications", "show-banners"},
     "false",
     "true"},
    {"XFCE",
     DesktopKind::xfce,
     true,
     {"xfconf-query", "-c", "xfce4-notifyd", "-p", "/do-not-disturb"},
     "true",
     "false"},
    {"MATE",
     DesktopKind::mate,
     false,
     {"gsettings", "get", "org.mate.NotificationDaemon", "do-not-disturb"},
     "true",
     "false"},
    {"X-Cinnamon",
     DesktopKind::cinnamon,
     false,
     {"gsettings", "get", "org.cinnamon.desktop.notifications", "display-notifications"},
     "false",
     "true"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const DesktopCase& test, std::ostream* out) {
  *out << test.currentDesktop;
}

SessionServices::Options sessionOf(const char* currentDesktop) {
  SessionServices::Options options;
  options.currentDesktop = currentDesktop;
  return options;
}

class EachDesktopTest : public testing::TestWithParam<DesktopCase> {
 protected:
  // xfconfd is started here, ahead of SetUp() and the test body, so it is already running when the
  // body creates its services.
  EachDesktopTest() : session_(sessionOf(GetParam().currentDesktop)) {
    if (GetParam().xfconf) session_.startXfconf();
  }
  void SetUp() override {
    // A skip raised in SetUp() keeps the test body from running at all, so no switch is touched in
    // settings the session does not own.
    if (!session_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  }

  SessionServices session_;
};

TEST_P(EachDesktopTest, DoNotDisturbIsTheDesktopsOwnSwitch) {
  // Local to the body, so it is built after the fixture's session and gone before the session is.
  desktop::DesktopServices services;
  EXPECT_EQ(services.desktop().kind, GetParam().kind);
  EXPECT_EQ(services.desktop().source, "XDG_CURRENT_DESKTOP");
  // Each pass ends with the switch off, so enabling under the second version again has a change to
  // make.
  for (const char* system : {"14.2", "11.7"}) {
    ScopedEnvironment version(Environment{{"STAGECURTAIN_MACOS_VERSION", system}});
    enableDoNotDisturb();
    EXPECT_EQ(session_.run(GetParam().dnd), GetParam().dndOn) << system;
    EXPECT_EQ(services.notificationCenter().doNotDisturb(), true);
    disableDoNotDisturb();
    EXPECT_EQ(session_.run(GetParam().dnd), GetParam().dndOff) << system;
    // The answer is an optional. Comparing it with false, and not merely testing it, makes an
    // empty answer fail as well.
    EXPECT_EQ(services.notificationCenter().doNotDisturb(), false);
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, EachDesktopTest, testing::ValuesIn(kDesktops),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "X-Cinnamon" becomes "XCinnamon".
                           std::string name = info.param.currentDesktop;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

// The wallpaper of the desktops that keep one picture for every monitor: what the tool reads,
// what the picture looks like there, and how it fills the monitor.
struct OneWallpaperCase {
  const char* currentDesktop;
  DesktopKind kind;
  const char* schema;
  const char* pictureKey;
  bool uri;
};

void PrintTo(const OneWallpaperCase& test, std::ostream* out) {
  *out << test.currentDesktop;
}

const OneWallpaperCase kOneWallpaper[] = {
    {"MATE", DesktopKind::mate, "org.mate.background", "picture-filename", false},
    {"X-Cinnamon", DesktopKind::cinnamon, "org.cinnamon.desktop.background", "picture-uri", true},
};

class OneWallpaperTest : public testing::TestWithParam<OneWallpaperCase> {
 protected:
  OneWallpaperTest() : session_(sessionOf(GetParam().currentDesktop)) {}
  void SetUp() override {
    if (!session_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  }
  // Returns the value as gsettings prints it, which for a string includes the single quotes around
  // it.
  std::string get(const char* key) {
    return session_.run({"gsettings", "get", GetParam().schema, key});
  }
  void set(const char* key, const std::string& value) {
    session_.run({"gsettings", "set", GetParam().schema, key, value});
  }
  std::string valueOf(const std::string& path) { return GetParam().uri ? "file://" + path : path; }

  SessionServices session_;
};

TEST_P(OneWallpaperTest, ThePresentationPictureAndBackValueForValue) {
  const WallpaperPlace screen{"screen", 0, 1, 0};
  desktop::DesktopPicture picture(GetParam().kind);
  std::string talk = writePicture(session_.folder() / "talk.png");
  // A picture the host cannot load itself still goes back.
  std::string gone = (session_.folder() / "gone.jpg").string();
  set(GetParam().pictureKey, valueOf(gone));
  set("picture-options", "centered");
  // Kept in the tool's own spelling, so the check after restoring compares like with like, quotes
  // included.
  std::string optionsBefore = get("picture-options");

  std::optional<NSURL> before = picture.url(screen);
  // MATE stores the bare path and Cinnamon the URI, yet both have to come back as the same file
  // URL. The check is fatal because the value is dereferenced when the picture is put back.
  ASSERT_EQ(before, NSURL::fileURLWithPath(gone));
  auto options = picture.options(screen);
  ASSERT_TRUE(options);
  EXPECT_EQ(*options->at("picture-options").asString(), "centered");
  // A null result means success; otherwise the call returns an error object. The options read from
  // the old picture go in with the new one, which is why the placement is still "centered" below.
  ASSERT_EQ(picture.set(NSURL::fileURLWithPath(talk), screen, *options), nullptr);
  EXPECT_EQ(get(GetParam().pictureKey), "'" + valueOf(talk) + "'");
  EXPECT_EQ(picture.shown(screen).value().picture, talk);
  EXPECT_EQ(picture.shown(screen).value().placement, "centered");

  ASSERT_EQ(picture.set(*before, screen, *options), nullptr);
  EXPECT_EQ(get(GetParam().pictureKey), "'" + valueOf(gone) + "'");
  EXPECT_EQ(get("picture-options"), optionsBefore);
}

INSTANTIATE_TEST_SUITE_P(Desktops, OneWallpaperTest, testing::ValuesIn(kOneWallpaper),
                         [](const auto& info) {
                           std::string name = info.param.currentDesktop;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

// xfdesktop keeps a picture for each monitor and workspace: all of the monitor's change, the
// other monitor's stay, and each goes back as it was, a value that was never set included.
TEST(XfceWallpaper, EveryWorkspaceOfTheMonitorAndBackValueForValue) {
  // The pictures are stored in xfconfd, so it has to be running before the first write below.
  SessionServices session(sessionOf("XFCE"));
  session.startXfconf();
  // Looks at the exit status, because xfconf-query fails for a property that does not exist, and
  // turns that into "(not set)". On success the final newline is cut, so "3\n" gives "3". For
  // empty output the length wraps to the largest value and substr() returns an empty string.
  auto query = [&](const std::string& property) {
    ToolOutcome outcome =
        runTool({"xfconf-query", "-c", "xfce4-desktop", "-p", property}, session.environment());
    return outcome.status == 0 ? outcome.output.substr(0, outcome.output.size() - 1)
                               : std::string("(not set)");
  };
  // The -n option creates a property that does not exist yet, which is why the type has to be
  // given too.
  auto write = [&](const std::string& property, const std::string& type, const std::string& value) {
    session.run(
        {"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-n", "-t", type, "-s", value});
  };
  const std::string left = "/backdrop/screen0/monitorLEFT";
  const std::string right = "/backdrop/screen0/monitorRIGHT";
  std::string talk = writePicture(session.folder() / "talk.png");
  // Workspace0 gets a picture and a style, workspace1 a picture only and workspace2 nothing.
  // Restoring therefore has to cover values written back as well as properties removed again.
  write(left + "/workspace0/last-image", "string", "/pictures/lake.jpg");
  write(left + "/workspace0/image-style", "int", "3");
  write(left + "/workspace1/last-image", "string", "/pictures/forest.svgz");
  // A workspace the window manager no longer has still keeps its picture.
  write(left + "/workspace3/last-image", "string", "/pictures/old.png");
  write(right + "/workspace0/last-image", "string", "/pictures/right.png");

  desktop::DesktopPicture picture(DesktopKind::xfce);
  // With these numbers url() answers for workspace1, and set() reaches workspaces 0 to 2 as well
  // as workspace3, which exists only as a stored property.
  const WallpaperPlace leftMonitor{"LEFT", 0, 3, 1};
  std::optional<NSURL> before = picture.url(leftMonitor);
  ASSERT_EQ(before, NSURL::fileURLWithPath("/pictures/forest.svgz"));
  auto options = picture.options(leftMonitor);
  ASSERT_TRUE(options);
  // Workspace1 has no image-style of its own, so the options carry 5 in its place.
  EXPECT_EQ(*options->at("image-style").asString(), "5");

  ASSERT_EQ(picture.set(NSURL::fileURLWithPath(talk), leftMonitor, *options), nullptr);
  // Workspace0 loses its style 3 for now, and workspace2 gains properties it never had.
  for (const char* workspace : {"/workspace0", "/workspace1", "/workspace2", "/workspace3"}) {
    EXPECT_EQ(query(left + workspace + "/last-image"), talk) << workspace;
    EXPECT_EQ(query(left + workspace + "/image-style"), "5") << workspace;
  }
  EXPECT_EQ(query(right + "/workspace0/last-image"), "/pictures/right.png");
  EXPECT_EQ(picture.shown(leftMonitor).value().picture, talk);
  // Around the picture, the workspace's own colours.
  session.run({"xfconf-query",
               "-c",
               "xfce4-desktop",
               "-p",
               left + "/workspace1/rgba1",
               "-n",
               "-t",
               "double",
               "-t",
               "double",
               "-t",
               "double",
               "-t",
               "double",
               "-s",
               "1",
               "-s",
               "0.5",
               "-s",
               "0",
               "-s",
               "1"});
  write(left + "/workspace1/color-style", "int", "2");
  // The components 1, 0.5 and 0 become ff, 80 and 00, since half of 255 is 127.5 and rounds up to
  // 128. The fourth component does not appear in the text.
  EXPECT_EQ(picture.shown(leftMonitor).value().colour, "#ff8000");
  EXPECT_EQ(picture.shown(leftMonitor).value().shading, "vertical-gradient");

  // The URL and options passed here describe workspace1 alone. What the other workspaces held,
  // such as lake.jpg with style 3, cannot come from these arguments and still has to return.
  ASSERT_EQ(picture.set(*before, leftMonitor, *options), nullptr);
  EXPECT_EQ(query(left + "/workspace0/last-image"), "/pictures/lake.jpg");
  EXPECT_EQ(query(left + "/workspace0/image-style"), "3");
  EXPECT_EQ(query(left + "/workspace1/last-image"), "/pictures/forest.svgz");
  // Writing the 5 from the options would look the same on screen, but the property has to be gone
  // again, as it was before.
  EXPECT_EQ(query(left + "/workspace1/image-style"), "(not set)");
  EXPECT_EQ(query(left + "/workspace2/last-image"), "(not set)");
  EXPECT_EQ(query(left + "/workspace3/last-image"), "/pictures/old.png");
}

// A desktop none of those: what cannot reach it says so and is never reported as done.
TEST(OtherDesktop, DoNotDisturbAndTheWallpaperAreErrors) {
  SessionServices session(sessionOf("LXQt"));
  if (!session.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  desktop::DesktopServices services;
  EXPECT_EQ(services.desktop().kind, DesktopKind::other);
  // The name is kept as the session gives it even though the kind is not one of the known ones.
  EXPECT_EQ(services.desktop().name, "LXQt");
  testing::internal::CaptureStdout();
  enableDoNotDisturb();
  std::string lines = testing::internal::GetCapturedStdout();
  EXPECT_THAT(lines, testing::HasSubstr("NSAppleScriptErrorNumber = \"-1728\""));
  // Empty, and not false: with no switch to read, the state is unknown.
  EXPECT_EQ(services.notificationCenter().doNotDisturb(), std::nullopt);
  // GNOME's switch is not this desktop's, and stays as it was.
  EXPECT_EQ(session.run({"gsettings", "get", "org.gnome.desktop.notifications", "show-banners"}),
            "true");

  std::string talk = writePicture(session.folder() / "talk.png");
  auto error = services.desktopPicture().set(NSURL::fileURLWithPath(talk), {"screen", 0, 1, 0}, {});
  // Fatal, because the error is dereferenced next.
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->code(), 512);
}

// Needs no session, since the session's name and the names on the bus are both passed in as
// arguments.
TEST(DesktopIdentity, FromTheSessionsNameElseFromItsServicesOnTheBus) {
  using desktop::services::identifyDesktop;
  struct Case {
    const char* currentDesktop;
    std::vector<std::string> names;
    DesktopKind kind;
    const char* source;
  };
  // The name may be a colon-separated list and its case does not matter. A known name wins over
  // the bus, as KDE does over org.gnome.Shell; an unknown one such as openbox gives way to a shell
  // found there. Xfconf alone does not identify XFCE. When neither decides, the source is still
  // the variable if it was set, and empty if it was not.
  const Case cases[] = {
      {"ubuntu:GNOME", {}, DesktopKind::gnome, "XDG_CURRENT_DESKTOP"},
      {"xfce", {}, DesktopKind::xfce, "XDG_CURRENT_DESKTOP"},
      {"X-Cinnamon", {}, DesktopKind::cinnamon, "XDG_CURRENT_DESKTOP"},
      {"KDE", {"org.gnome.Shell"}, DesktopKind::kde, "XDG_CURRENT_DESKTOP"},
      {"", {":1.4", "org.kde.plasmashell"}, DesktopKind::kde, "bus"},
      {"openbox", {"org.xfce.xfdesktop"}, DesktopKind::xfce, "bus"},
      {"", {"org.xfce.Xfconf"}, DesktopKind::other, ""},
      {"LXDE", {}, DesktopKind::other, "XDG_CURRENT_DESKTOP"},
  };
  for (const Case& test : cases) {
    auto identity = identifyDesktop(test.currentDesktop, test.names);
    EXPECT_EQ(identity.kind, test.kind) << test.currentDesktop;
    EXPECT_EQ(identity.source, test.source) << test.currentDesktop;
  }
}

}  // namespace
