/*
 * Checks the mute shortcut's handler, which reads the input volume, then either mutes and saves
 * the level or, at 0, restores the saved one through a script. The fixture launches the app and
 * calls the handler directly, without a key press. Tests compare three things after a press: the
 * lines written, the world's real volume with its banners, and the saved level. Some swap the
 * scripting host to feed the handler odd readings or none.
 */
#include "app/mute_microphone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/scripting/scripting_host.h"
#include "platform/sim/system_events_host.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

using Lines = std::vector<std::string>;

// The world's System Events, except that it reports `level` as the input volume.
class MisreportingHost : public scripting::ScriptingHost {
 public:
  // Keeps a reference to the wrapped host, which must therefore outlive this object.
  MisreportingHost(scripting::ScriptingHost& mac, int level) : mac_(mac), level_(level) {}

  std::string clientProcessName() const override { return mac_.clientProcessName(); }
  bool hasAssistiveAccess() const override { return mac_.hasAssistiveAccess(); }
  bool hasApplicationProcess(const std::string& process) const override {
    return mac_.hasApplicationProcess(process);
  }
  bool clickMenuBarItem(const std::string& process, int menuBar, const std::string& item) override {
    return mac_.clickMenuBarItem(process, menuBar, item);
  }
  std::optional<int> menuCheckboxValue(const std::string& process,
                                       const std::string& checkbox) const override {
    return mac_.menuCheckboxValue(process, checkbox);
  }
  bool clickMenuCheckbox(const std::string& process, const std::string& checkbox) override {
    return mac_.clickMenuCheckbox(process, checkbox);
  }
  void pressKeyCode(int keyCode) override { mac_.pressKeyCode(keyCode); }
  // The reading stays fixed even after a mute, while setInputVolume() and the notifications still
  // reach the wrapped host, so a test can see their effect there.
  int inputVolume() const override { return level_; }
  void setInputVolume(int volume) override { mac_.setInputVolume(volume); }
  void displayNotification(const std::string& text) override { mac_.displayNotification(text); }

 private:
  scripting::ScriptingHost& mac_;
  int level_;
};

// The app on the default Mac, its microphone at 75.
class MuteMicrophoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world->launchApp();
    // Drops what the launch wrote, so that the first press() returns its own lines alone.
    world->takeOutput();
  }

  // The mute shortcut is pressed; gives what the app wrote.
  Lines press() {
    // Called in a test without using the result, this still empties the output, which keeps the
    // next press's lines exact.
    world->act([] { onMuteMicShortcut(); });
    return world->takeOutput();
  }

  std::string savedLevel() {
    std::string level;
    world->act([&] { level = savedInputLevel(); });
    return level;
  }

  // The app is handed a bare pointer: a host local to a test has to be replaced before it goes out
  // of scope. nullptr stands for a missing scripting component.
  void useScriptingHost(scripting::ScriptingHost* host) {
    world->act([host] { scripting::setScriptingHost(host); });
  }

  // Asks the world directly, past any host put in place by useScriptingHost(), so it gives the
  // true level even when the app is told another.
  int inputVolume() { return world->systemEvents().inputVolume(); }
  const std::vector<sim::Banner>& banners() { return world->systemNotificationCenter().banners(); }

  AppWorld world;
};

TEST_F(MuteMicrophoneTest, MutesAndRestoresTheLevelItHadBefore) {
  EXPECT_EQ(press(), (Lines{"Pressed at 2026-12-18 09:00:00 +0000", "mic value is", "75"}));
  EXPECT_EQ(inputVolume(), 0);
  EXPECT_EQ(savedLevel(), "75");

  // 61 s moves the clock from 09:00:00 to 09:01:01, which shows that the time is taken anew at
  // each press. The second press reads 0, so it unmutes and leaves the saved 75 alone.
  world->wait(61);
  EXPECT_EQ(press(), (Lines{"Pressed at 2026-12-18 09:01:01 +0000", "mic value is", "0"}));
  EXPECT_EQ(inputVolume(), 75);
  EXPECT_EQ(savedLevel(), "75");
  EXPECT_EQ(banners(), (std::vector<sim::Banner>{{"Mic muted", true}, {"Mic unmuted", true}}));
}

TEST_F(MuteMicrophoneTest, AMicrophoneMutedBeforeTheFirstPressIsRestoredToFullVolume) {
  // The first press already finds 0 and no mute has saved a level, so 100 is used and becomes the
  // saved level.
  world->systemEvents().setInputVolume(0);
  EXPECT_EQ(press(), (Lines{"Pressed at 2026-12-18 09:00:00 +0000", "mic value is", "0"}));
  EXPECT_EQ(inputVolume(), 100);
  EXPECT_EQ(savedLevel(), "100");
  EXPECT_EQ(banners(), (std::vector<sim::Banner>{{"Mic unmuted", true}}));
}

TEST_F(MuteMicrophoneTest, ALevelRaisedByOtherMeansAfterAMuteIsSavedAndMutedAgain) {
  press();
  // The app muted at 75, but the next press goes by the volume it reads: 40 is not 0, so it mutes
  // once more and 40 replaces 75 as the level to restore.
  world->systemEvents().setInputVolume(40);
  EXPECT_EQ(press(), (Lines{"Pressed at 2026-12-18 09:00:00 +0000", "mic value is", "40"}));
  EXPECT_EQ(inputVolume(), 0);
  EXPECT_EQ(savedLevel(), "40");
  press();
  EXPECT_EQ(inputVolume(), 40);
  EXPECT_EQ(banners(), (std::vector<sim::Banner>{
                           {"Mic muted", true}, {"Mic muted", true}, {"Mic unmuted", true}}));
}

// The top of the range after a lower level was saved: 100 (the level at launch too) and 1 are
// saved like any other, so the next unmute restores exactly them.
TEST_F(MuteMicrophoneTest, TheLevelsAtTheEdgesOfTheRangeAreSavedAfterALowerOne) {
  press();  // saves 75
  // Each round begins and ends muted. The first unmutes to 75, is set to 100, saves that on
  // muting, restores it and mutes again; the next starts from 100 and goes to 1. The second 100
  // then follows the lowest audible level.
  for (int level : {100, 1, 100}) {
    SCOPED_TRACE(level);
    press();  // unmutes to what was saved last
    world->systemEvents().setInputVolume(level);
    EXPECT_EQ(press(), (Lines{"Pressed at 2026-12-18 09:00:00 +0000", "mic value is",
                              std::to_string(level)}));
    EXPECT_EQ(savedLevel(), std::to_string(level));
    EXPECT_EQ(inputVolume(), 0);
    press();
    EXPECT_EQ(inputVolume(), level);
    press();  // mutes again, saving the same level
  }
}

// The saved level is written into the unmute script: a level that is not a plain 0 to 100
// must not get there, and must not cost the level saved before.
TEST_F(MuteMicrophoneTest, ALevelThatIsNotAPlainVolumeIsNotSaved) {
  // One step beyond each end of the range. Either is still not 0, so the press mutes as usual, but
  // 75 stays saved.
  for (int level : {101, -1}) {
    SCOPED_TRACE(level);
    press();  // mutes at 75
    MisreportingHost misreporting(world->systemEvents(), level);
    useScriptingHost(&misreporting);
    EXPECT_EQ(press(), (Lines{"Pressed at 2026-12-18 09:00:00 +0000", "mic value is",
                              std::to_string(level)}));
    EXPECT_EQ(banners().back(), (sim::Banner{"Mic muted", true}));
    // Puts the world's host back before `misreporting` goes out of scope at the end of the round;
    // the presses after it also need a true reading.
    useScriptingHost(&world->systemEvents());
    EXPECT_EQ(savedLevel(), "75");
    press();
    EXPECT_EQ(inputVolume(), 75);
  }
}

TEST_F(MuteMicrophoneTest, WithoutTheScriptingComponentTheLevelIsEmptyAndNotSaved) {
  press();
  // With no host the press reads an empty level and changes nothing: the volume stays at 0 from
  // the first press, so the last one unmutes to 75.
  useScriptingHost(nullptr);
  EXPECT_EQ(press(), (Lines{"Pressed at 2026-12-18 09:00:00 +0000", "mic value is", ""}));
  useScriptingHost(&world->systemEvents());
  EXPECT_EQ(savedLevel(), "75");
  press();
  EXPECT_EQ(inputVolume(), 75);
  EXPECT_EQ(banners().back(), (sim::Banner{"Mic unmuted", true}));
}

TEST_F(MuteMicrophoneTest, ScriptsAreTheSystemsTextsByteForByte) {
  EXPECT_EQ(kReadInputVolumeScript,
            "    tell application \"System Events\"\n"
            "        set storedInputLevel to input volume of (get volume settings)\n"
            "    end tell");
  EXPECT_EQ(kReadInputVolumeScript.size(), 119u);
  EXPECT_EQ(kMuteMicScript,
            "    set volume input volume 0\n    display notification \"Mic muted\"");
  EXPECT_EQ(kMuteMicScript.size(), 66u);
  EXPECT_EQ(unmuteMicScript("75"),
            "    set volume input volume 75\n    display notification \"Mic unmuted\"");
  // 28 bytes stand before the level and 39 after it, newline included; with "75" the script is 69
  // bytes long.
  EXPECT_EQ(unmuteMicScript("").size(), 28u + 39u);
}

}  // namespace
