// What presentation mode changed always comes back: at quit, and at the next launch after the
// app's process was killed at any step of turning presentation mode on or off.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/globals.h"
#include "platform/application.h"
#include "platform/foundation/defaults_store.h"
#include "platform/sim/audio_hardware.h"
#include "platform/sim/displays.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/world_state.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

const std::string kPictures =
    std::string(STAGECURTAIN_BUNDLE_PATH) + "/Contents/Resources/desktop-pictures/";
constexpr const char* kWhy = " (presentation mode was on when Stagecurtain last ended).";

// The app with every effect stored on and a presentation wallpaper chosen; the world has two
// screens.
class PresentationRecordTest : public ::testing::Test {
 protected:
  PresentationRecordTest()
      : world(nlohmann::json{
            {"screens",
             {{{"size", {1440, 900}}, {"scale", 2}, {"desktopPicture", kPictures + "dawn.png"}},
              {{"size", {1920, 1080}},
               {"scale", 1},
               {"desktopPicture", kPictures + "meadow.png"}}}}}) {}

  void SetUp() override {
    for (const char* key : {"kUserdefaultsToggleDesktopIcons", "kUserdefaultsToggleDnd",
                            "kUserdefaultsToggleHideActiveApps", "kUserdefaultsToggleSpeakerOff",
                            "kUserdefaultsToggleWallpaper"}) {
      world->defaults().set(key, Value(true));
    }
    world->defaults().set("kUserdefaultsSelectedWallpaper", Value(kPictures + "dusk.png"));
    world->launchApp();
    world->takeOutput();
  }

  fs::path recordFile() const {
    return fs::path(world.defaultsPath()).parent_path() / "PresentationRecord.plist";
  }

  void toggle() {
    world->act([] { mainViewController()->togglePresentationMode(); });
    // The cover goes up a second after the new wallpaper.
    if (world->appRunning()) world->wait(1.0);
  }

  // What the user sees of the system that presentation mode changes.
  nlohmann::json system() {
    const nlohmann::json state = sim::worldState(world.world());
    nlohmann::json seen{{"dnd", state["dnd"]}};
    for (const auto& screen : state["screens"])
      seen["pictures"].push_back(screen["desktopPicture"]);
    for (const auto& device : state["audio"]["devices"]) seen["muted"].push_back(device["muted"]);
    for (const auto& app : state["apps"]) {
      if (app["name"] != "Stagecurtain") seen["hidden"].push_back(app["hidden"]);
    }
    return seen;
  }

  // The lines of the app that tell what it put back.
  std::vector<std::string> putBackLines() {
    std::vector<std::string> lines;
    for (const std::string& line : world->takeOutput()) {
      if (line.ends_with(kWhy)) lines.push_back(line);
    }
    return lines;
  }

  AppWorld world;
};

// A moment to crash: just before or just after the record's nth write, or as the system does
// the nth thing the app asked of it.
struct CrashPoint {
  enum Kind { beforeWrite, afterWrite, atActivity } kind;
  int count;
};
void PrintTo(const CrashPoint& point, std::ostream* out) {
  static const char* const kKinds[] = {"before write ", "after write ", "at activity "};
  *out << kKinds[point.kind] << point.count;
}

class CrashWhileTurningOn : public PresentationRecordTest,
                            public ::testing::WithParamInterface<CrashPoint> {
 protected:
  void crashAt(const CrashPoint& point) {
    if (point.kind == CrashPoint::atActivity) {
      world->crashAppAtActivity(point.count);
    } else {
      world->crashAppAtDictionaryWrite(point.count, point.kind == CrashPoint::afterWrite);
    }
  }
};
using CrashWhileTurningOff = CrashWhileTurningOn;

// The on sequence records every effect's part in one write, then changes the system: two
// desktop pictures, Do Not Disturb, three apps hidden, the speaker muted, the apps hidden
// again, and one second later the cover.
TEST_P(CrashWhileTurningOn, TheNextLaunchPutsBackEverything) {
  const nlohmann::json before = system();
  crashAt(GetParam());
  toggle();
  ASSERT_FALSE(world->appRunning());
  world->takeOutput();

  world->launchApp();
  EXPECT_EQ(system(), before);
  EXPECT_FALSE(fs::exists(recordFile()));
  // Killed before anything was recorded, nothing had changed either.
  const bool recorded = GetParam().kind != CrashPoint::beforeWrite;
  EXPECT_EQ(putBackLines().size(), recorded ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, CrashWhileTurningOn,
    ::testing::Values(CrashPoint{CrashPoint::beforeWrite, 1}, CrashPoint{CrashPoint::afterWrite, 1},
                      CrashPoint{CrashPoint::atActivity, 1}, CrashPoint{CrashPoint::atActivity, 2},
                      CrashPoint{CrashPoint::atActivity, 3}, CrashPoint{CrashPoint::atActivity, 4},
                      CrashPoint{CrashPoint::atActivity, 6}, CrashPoint{CrashPoint::atActivity, 7},
                      CrashPoint{CrashPoint::atActivity, 8},
                      CrashPoint{CrashPoint::atActivity, 11}));

// Turning off undoes each effect, then forgets its part: the cover, two desktop pictures,
// Do Not Disturb, three apps shown, the speaker unmuted (whose part removes the file).
TEST_P(CrashWhileTurningOff, TheNextLaunchPutsBackWhatWasLeft) {
  const nlohmann::json before = system();
  toggle();
  ASSERT_NE(system(), before);
  crashAt(GetParam());
  toggle();
  ASSERT_FALSE(world->appRunning());
  world->takeOutput();

  world->launchApp();
  EXPECT_EQ(system(), before);
  EXPECT_FALSE(fs::exists(recordFile()));
  EXPECT_EQ(putBackLines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, CrashWhileTurningOff,
    ::testing::Values(CrashPoint{CrashPoint::atActivity, 1}, CrashPoint{CrashPoint::atActivity, 3},
                      CrashPoint{CrashPoint::beforeWrite, 1}, CrashPoint{CrashPoint::afterWrite, 1},
                      CrashPoint{CrashPoint::atActivity, 5}, CrashPoint{CrashPoint::beforeWrite, 2},
                      CrashPoint{CrashPoint::afterWrite, 2}, CrashPoint{CrashPoint::atActivity, 7},
                      CrashPoint{CrashPoint::beforeWrite, 3}, CrashPoint{CrashPoint::afterWrite, 3},
                      CrashPoint{CrashPoint::atActivity, 9}));

TEST_F(PresentationRecordTest, ACrashOnceOnIsFinishedAndToldAtTheNextLaunch) {
  const nlohmann::json before = system();
  toggle();
  world->crashApp();
  EXPECT_NE(system(), before);
  ASSERT_TRUE(fs::exists(recordFile()));

  world->launchApp();
  EXPECT_EQ(system(), before);
  const auto lines = putBackLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "Put back the desktop picture of screen 1, the desktop picture of screen 2, Do Not "
            "Disturb (turned off), 3 hidden apps and the sound of audio device 73 (unmuted)" +
                std::string(kWhy));
  const auto notifications = sim::worldState(world.world())["notifications"];
  ASSERT_FALSE(notifications.empty());
  EXPECT_EQ(notifications.back()["text"], lines[0]);
  EXPECT_FALSE(fs::exists(recordFile()));
}

// What the user changed by hand after the crash stays as the user left it.
TEST_F(PresentationRecordTest, WhatTheUserChangedSinceIsLeftAlone) {
  toggle();
  world->crashApp();
  ASSERT_FALSE(world->displays().setDesktopPictureAsUser(1, kPictures + "slate.png"));
  world->act([&] { world->audio().setDeviceMuted("MacBook Pro Speakers", false); });

  world->launchApp();
  const nlohmann::json after = sim::worldState(world.world());
  EXPECT_EQ(after["screens"][0]["desktopPicture"], kPictures + "dawn.png");
  EXPECT_EQ(after["screens"][1]["desktopPicture"], kPictures + "slate.png");
  const auto lines = putBackLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("screen 1, Do Not Disturb"));
  EXPECT_THAT(lines[0], ::testing::Not(HasSubstr("screen 2")));
  EXPECT_THAT(lines[0], ::testing::Not(HasSubstr("audio device")));
}

TEST_F(PresentationRecordTest, QuittingWhileOnPutsEverythingBackAndLeavesNoRecord) {
  const nlohmann::json before = system();
  toggle();
  sim::clickStatusItem(world.world(), sim::MouseButton::Right);
  ASSERT_TRUE(sim::chooseMenuItem(world.world(), "Quit"));
  ASSERT_FALSE(world->appRunning());
  EXPECT_EQ(system(), before);
  EXPECT_FALSE(fs::exists(recordFile()));

  world->launchApp();
  EXPECT_THAT(putBackLines(), ::testing::IsEmpty());
}

// A record that names a picture file that is gone and a device that is no longer there: what
// can be put back is, the rest is told.
TEST_F(PresentationRecordTest, ARecordWhosePictureAndDeviceAreGoneSaysSo) {
  world->act([] { NSApplication::sharedApplication()->terminate(nullptr); });
  world->displays().setDesktopPictureAsUser(0, kPictures + "dusk.png");
  std::ofstream(recordFile()) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>wallpaper</key><dict><key>screens</key><array>
    <dict><key>frame</key><array><real>0</real><real>0</real><real>1440</real><real>900</real></array>
      <key>space</key><integer>1</integer>
      <key>previous</key><string>/nowhere/lake.png</string>
      <key>set</key><string>)" << kPictures
                              << R"(dusk.png</string></dict>
    <dict><key>frame</key><array><real>5000</real><real>0</real><real>800</real><real>600</real></array>
      <key>space</key><integer>1</integer>
      <key>previous</key><string>/nowhere/sea.png</string>
      <key>set</key><string>)" << kPictures
                              << R"(dusk.png</string></dict>
  </array></dict>
  <key>speaker</key><dict><key>device</key><integer>999</integer><key>wasMuted</key><false/></dict>
</dict></plist>
)";
  world->launchApp();
  EXPECT_EQ(sim::worldState(world.world())["screens"][0]["desktopPicture"], kPictures + "dusk.png");
  EXPECT_EQ(putBackLines(),
            std::vector<std::string>{"Could not put back the desktop picture of the 800 \u00d7 600 "
                                     "screen, which is no longer attached, the picture "
                                     "/nowhere/lake.png, which is gone and the sound of audio "
                                     "device 999, which is no longer there" +
                                     std::string(kWhy)});
  EXPECT_FALSE(fs::exists(recordFile()));
}

TEST_F(PresentationRecordTest, ACorruptRecordIsKeptAsideAndTheAppStarts) {
  world->act([] { NSApplication::sharedApplication()->terminate(nullptr); });
  std::ofstream(recordFile()) << "<plist><dict><key>wallpa";
  world->launchApp();
  EXPECT_TRUE(world->appRunning());
  EXPECT_EQ(sim::worldState(world.world())["statusItem"]["image"], "logo-initial-small");
  EXPECT_FALSE(fs::exists(recordFile()));
  const fs::path aside = recordFile().string() + ".unreadable";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(fs::file_size(aside), 24u);
}

// With a picture per space, each space gets its own picture back, when the user is on it.
TEST_F(PresentationRecordTest, PicturesGoBackToTheirSpaceWhenItIsActive) {
  world->displays().nextSpace();
  ASSERT_FALSE(world->displays().setDesktopPictureAsUser(0, kPictures + "slate.png"));
  world->displays().nextSpace();  // back on space 1, showing dawn
  toggle();
  world->displays().nextSpace();
  toggle();  // off on space 2: its own picture was never changed
  auto picture = [&] { return sim::worldState(world.world())["screens"][0]["desktopPicture"]; };
  EXPECT_EQ(picture(), kPictures + "slate.png");
  ASSERT_TRUE(fs::exists(recordFile()));  // space 1's picture still waits

  // A crash meanwhile: the next launch keeps waiting for space 1.
  world->crashApp();
  world->launchApp();
  EXPECT_THAT(putBackLines(),
              ::testing::ElementsAre(HasSubstr("the desktop picture of space 1 when you next go "
                                               "there")));
  EXPECT_EQ(picture(), kPictures + "slate.png");
  world->displays().nextSpace();
  EXPECT_EQ(picture(), kPictures + "dawn.png");
  EXPECT_FALSE(fs::exists(recordFile()));
}

}  // namespace
