// Do Not Disturb and the wallpaper on KDE Plasma. plasmashell needs the whole of Plasma, far too
// much for these machines, so its two services on the bus are the test's own (FakePlasma): the
// checks are of what the host asks of them, from outside with gdbus.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/desktop/desktop_picture.h"
#include "platform/desktop/desktop_services.h"
#include "presentation/do_not_disturb.h"
#include "tests/platform/desktop/fake_plasma.h"
#include "tests/support/picture_file.h"
#include "tests/support/session_services.h"

namespace {

using desktop::services::DesktopKind;
using mac::NSURL;

// The session reports its desktop as KDE, and the first test asserts that DesktopServices then
// settles on DesktopKind::kde.
SessionServices::Options plasmaSession() {
  SessionServices::Options options;
  options.currentDesktop = "KDE";
  return options;
}

// The first JSON string literal after MARKER in SCRIPT, decoded.
std::vector<std::string> literalsAfter(const std::string& script, const std::string& marker) {
  std::vector<std::string> found;
  // Collects one literal for each occurrence of MARKER, in script order, so a result also tells
  // how many desktops were written to and in which order. MARKER has to end right before the
  // opening quote.
  for (auto at = script.find(marker); at != std::string::npos; at = script.find(marker, at + 1)) {
    std::size_t start = at + marker.size();
    // Both quotes stay in the slice, since the JSON parser needs them: for "6" the scan stops two
    // characters past start and three are parsed. A backslash skips two characters, so an escaped
    // quote does not end the literal. An unterminated literal makes the parser throw, which fails
    // the test.
    std::size_t end = start + 1;
    while (end < script.size() && script[end] != '"') end += script[end] == '\\' ? 2 : 1;
    found.push_back(nlohmann::json::parse(script.substr(start, end + 1 - start)));
  }
  return found;
}

class KdePlasmaTest : public testing::Test {
 protected:
  // Reads the property through a separate gdbus process, so the answer comes over the bus and not
  // from the app's own state. The result is gdbus's printed form, a one-element tuple around a
  // variant, such as "(<true>,)".
  std::string inhibited() {
    return session_.run({"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications",
                         "--object-path", "/org/freedesktop/Notifications", "--method",
                         "org.freedesktop.DBus.Properties.Get", "org.freedesktop.Notifications",
                         "Inhibited"});
  }

  // Declared before plasma_, which needs the address of this session's bus; destruction runs the
  // other way, so the bus outlives the fake services.
  SessionServices session_{plasmaSession()};
  FakePlasma plasma_{session_.busAddress()};
};

TEST_F(KdePlasmaTest, DoNotDisturbIsAnInhibitionHeldByTheAppsOwnConnection) {
  desktop::DesktopServices services;
  ASSERT_EQ(services.desktop().kind, DesktopKind::kde);
  EXPECT_EQ(inhibited(), "(<false>,)");
  enableDoNotDisturb();
  EXPECT_EQ(inhibited(), "(<true>,)");
  // Kept as a reference so that the check after disabling sees the cookie gone.
  const auto& dnd = services.notificationCenter().desktopDoNotDisturb();
  ASSERT_TRUE(dnd.inhibitionCookie());
  // Comparing the whole map shows that there is exactly one inhibition, under the cookie the app
  // holds and with the owner it reports.
  EXPECT_EQ(
      plasma_.inhibitions(),
      (std::map<std::uint32_t, std::string>{{*dnd.inhibitionCookie(), dnd.inhibitionOwner()}}));
  // Once is enough: a second enable holds no second inhibition.
  enableDoNotDisturb();
  EXPECT_EQ(plasma_.inhibitions().size(), 1u);
  EXPECT_EQ(services.notificationCenter().doNotDisturb(), true);

  disableDoNotDisturb();
  EXPECT_EQ(inhibited(), "(<false>,)");
  EXPECT_TRUE(plasma_.inhibitions().empty());
  EXPECT_FALSE(dnd.inhibitionCookie());
  // Off when it was not on asks nothing.
  disableDoNotDisturb();
  EXPECT_EQ(services.notificationCenter().doNotDisturb(), false);
}

TEST_F(KdePlasmaTest, TheWallpaperOfEveryDesktopOfTheScreenAndBackAsItWas) {
  // Two activities' desktops on the first screen, one on the second; one shows a slideshow.
  const std::string odd = "/home/me/it's \"here\"\n\u2028.png";
  // One JSON object per line; dump() escapes the newline inside the odd path, so that record still
  // takes a single line. The ids are out of numeric order on purpose of the checks below: results
  // for screen 0 are expected as 1, then 4.
  plasma_.answerPrintingScriptsWith(nlohmann::json({{"id", 1},
                                                    {"screen", 0},
                                                    {"plugin", "org.kde.image"},
                                                    {"image", "file:///home/me/lake.png"},
                                                    {"fillMode", "6"}})
                                        .dump() +
                                    "\n" +
                                    nlohmann::json({{"id", 4},
                                                    {"screen", 0},
                                                    {"plugin", "org.kde.slideshow"},
                                                    {"image", odd},
                                                    {"fillMode", ""}})
                                        .dump() +
                                    "\n" +
                                    nlohmann::json({{"id", 2},
                                                    {"screen", 1},
                                                    {"plugin", "org.kde.image"},
                                                    {"image", "/home/me/right.png"},
                                                    {"fillMode", "2"}})
                                        .dump() +
                                    "\n");
  desktop::DesktopPicture picture(DesktopKind::kde);
  const desktop::services::WallpaperPlace first{"LEFT", 0, 1, 0};
  std::optional<NSURL> before = picture.url(first);
  // Two desktops share screen 0, and the first record, id 1, supplies the picture; its fill mode
  // "6" is what reads as "centered" below.
  ASSERT_EQ(before, NSURL::fileURLWithPath("/home/me/lake.png"));
  EXPECT_EQ(picture.shown(first).value().placement, "centered");
  // Taken before the change, because both the new picture and the restoring call are given these
  // options.
  auto options = picture.options(first);
  ASSERT_TRUE(options);

  std::string talk = writePicture(session_.folder() / "talk.png");
  ASSERT_EQ(picture.set(NSURL::fileURLWithPath(talk), first, *options), nullptr);
  std::string shown = plasma_.scripts().back();
  EXPECT_THAT(shown, testing::HasSubstr("desktopById(1)"));
  EXPECT_THAT(shown, testing::HasSubstr("desktopById(4)"));
  EXPECT_THAT(shown, testing::Not(testing::HasSubstr("desktopById(2)")));
  // Desktops 1 and 4 each get the new picture, as a file URL made from the plain path.
  EXPECT_EQ(literalsAfter(shown, "writeConfig('Image', "),
            (std::vector<std::string>{"file://" + talk, "file://" + talk}));
  // The options read from desktop 1 apply to both, even though desktop 4 had an empty fill mode.
  EXPECT_EQ(literalsAfter(shown, "writeConfig('FillMode', "), (std::vector<std::string>{"6", "6"}));

  ASSERT_EQ(picture.set(*before, first, *options), nullptr);
  std::string restored = plasma_.scripts().back();
  // Only lake.png is passed to the restoring call, yet desktop 4 must get its slideshow plugin and
  // its own image back.
  EXPECT_EQ(literalsAfter(restored, "d.wallpaperPlugin = "),
            (std::vector<std::string>{"org.kde.image", "org.kde.slideshow"}));
  EXPECT_EQ(literalsAfter(restored, "writeConfig('Image', "),
            (std::vector<std::string>{"file:///home/me/lake.png", odd}));
  // A single entry, from desktop 1: desktop 4 reported an empty fill mode, so none is written for
  // it.
  EXPECT_EQ(literalsAfter(restored, "writeConfig('FillMode', "), (std::vector<std::string>{"6"}));
  // The text of a value never runs as script.
  EXPECT_THAT(restored, testing::Not(testing::HasSubstr("\n")));
}

}  // namespace
