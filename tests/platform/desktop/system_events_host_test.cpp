/*
 * Runs AppleScript sources through NSAppleScript and checks what they do to a desktop session: its
 * show-banners setting, its default sound source and its notifications. The fixture starts the
 * session, builds the sound and notification services, and installs a SystemEventsHost over them
 * as the global scripting host, which is how a script run by the static helper reaches them.
 * Effects are then read back by another route, such as gsettings, the sound server or a
 * notification recorder. The last test does without the fixture and lets desktop::Host::start()
 * make the connection.
 */
#include "platform/desktop/system_events_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/mute_microphone.h"
#include "platform/apple_script.h"
#include "platform/desktop/host.h"
#include "tests/support/focus_menu_scripts.h"
#include "tests/support/notification_recorder.h"
#include "tests/support/session_services.h"

namespace {

using desktop::Banner;
using desktop::services::Notification;
using mac::NSAppleScript;
using mac::Value;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string kUnmuteTo75 =
    "    set volume input volume 75\n    display notification \"Mic unmuted\"";

// What one script run left behind. Both members start empty, so a run that succeeds without a
// value is told from a failed one by `error`, not by `result`.
struct Outcome {
  std::optional<std::string> result;
  std::optional<Value> error;
};

// The app's scripts run against the desktop: the Focus menu, the microphone and notifications.
class DesktopScriptsTest : public testing::Test {
 protected:
  explicit DesktopScriptsTest(SessionServices::Options options = {}) : session_(options) {
    // The host is registered by address, so the destructor clears it before the members are
    // destroyed; otherwise the global would dangle into the next test.
    scripting::setScriptingHost(&host_);
  }
  ~DesktopScriptsTest() override { scripting::setScriptingHost(nullptr); }
  void SetUp() override {
    if (!session_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  }

  static Outcome run(std::string_view source) {
    Outcome outcome;
    auto result =
        NSAppleScript::initWithSource(std::string(source))->executeAndReturnError(&outcome.error);
    if (result) outcome.result = result->stringValue();
    return outcome;
  }
  // Gives "" both when there is no error and when the message is not a string.
  static std::string messageOf(const Outcome& outcome) {
    const std::string* message =
        outcome.error ? outcome.error->asDictionary()->at(mac::NSAppleScriptErrorMessage).asString()
                      : nullptr;
    return message ? *message : "";
  }
  std::string showBanners() {
    return session_.run({"gsettings", "get", "org.gnome.desktop.notifications", "show-banners"});
  }

  // Declaration order matters: the session comes up before the services, and host_ is built from
  // the two members above it. Destruction runs the other way, ending with the session.
  SessionServices session_;
  desktop::services::SoundServer sound_{"Stagecurtain", std::chrono::milliseconds(500)};
  desktop::SystemNotificationCenter notifications_{desktop::services::DesktopKind::gnome,
                                                   {"Stagecurtain", "stagecurtain"}};
  desktop::SystemEventsHost host_{notifications_, sound_};
};

TEST_F(DesktopScriptsTest, TheFocusMenuScriptsSwitchTheDesktopsDoNotDisturb) {
  struct Case {
    const char* name;
    const std::string& script;
    std::string showBannersAfter;
  };
  // The cases share one session, so their order counts: each "again" starts from the state just
  // set and shows that the script sets rather than toggles. The setting is the inverse of Do Not
  // Disturb, hence "false" after enabling.
  const Case cases[] = {
      {"enable", kEnableDoNotDisturb, "false"},
      {"enable again", kEnableDoNotDisturb, "false"},
      {"disable", kDisableDoNotDisturb, "true"},
      {"disable again", kDisableDoNotDisturb, "true"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Outcome outcome = run(test.script);
    EXPECT_FALSE(outcome.error) << messageOf(outcome);
    EXPECT_EQ(showBanners(), test.showBannersAfter);
  }
}

TEST_F(DesktopScriptsTest, TheMicrophoneScriptsAreTheDefaultSourceInPercent) {
  session_.run({"pactl", "set-source-volume", SessionServices::kSource, "75%"});
  // Must be listening before the first script that notifies, since the test expects both
  // notifications in order.
  NotificationRecorder service(session_.busAddress());
  EXPECT_EQ(run(kReadInputVolumeScript).result, "75");

  EXPECT_FALSE(run(kMuteMicScript).error);
  EXPECT_EQ(sound_.defaultSourceVolume().value(), 0);
  EXPECT_EQ(run(kReadInputVolumeScript).result, "0");

  EXPECT_FALSE(run(kUnmuteTo75).error);
  EXPECT_EQ(sound_.defaultSourceVolume().value(), 75);
  EXPECT_THAT(service.received(), ElementsAre(Notification{"Stagecurtain", "Mic muted", ""},
                                              Notification{"Stagecurtain", "Mic unmuted", ""}));
  EXPECT_THAT(notifications_.banners(),
              ElementsAre(Banner{"Mic muted", true}, Banner{"Mic unmuted", true}));
}

TEST_F(DesktopScriptsTest, DoNotDisturbHoldsTheBannerBack) {
  NotificationRecorder service(session_.busAddress());
  // Set directly, not through the Focus script. With the recorder running, an empty list means the
  // banner was held back, not that nobody was there to receive it.
  session_.run({"gsettings", "set", "org.gnome.desktop.notifications", "show-banners", "false"});
  EXPECT_FALSE(run(kMuteMicScript).error);
  EXPECT_THAT(service.received(), IsEmpty());
  EXPECT_THAT(notifications_.banners(), ElementsAre(Banner{"Mic muted", false}));
}

TEST_F(DesktopScriptsTest, ANotificationNobodyShowsLeavesTheScriptAlone) {
  // No recorder is started here: the mute still takes effect and reports no error, and the banner
  // is only recorded with false.
  EXPECT_FALSE(run(kMuteMicScript).error);
  EXPECT_EQ(sound_.defaultSourceVolume().value(), 0);
  EXPECT_THAT(notifications_.banners(), ElementsAre(Banner{"Mic muted", false}));
}

TEST_F(DesktopScriptsTest, WithoutTheSoundServerTheMicrophoneScriptsFail) {
  // Stopped after the fixture has built sound_, so this covers a server that goes away. Reading
  // and muting both end in the same message, with no result.
  session_.stopSoundServer();
  for (std::string_view script : {kReadInputVolumeScript, kMuteMicScript}) {
    Outcome outcome = run(script);
    EXPECT_EQ(messageOf(outcome), "Can’t get volume settings.") << script;
    EXPECT_FALSE(outcome.result);
  }
}

class DesktopScriptsWithoutSchemasTest : public DesktopScriptsTest {
 protected:
  // The options go through the base constructor because session_ is made there, before this
  // class's own body runs.
  DesktopScriptsWithoutSchemasTest()
      : DesktopScriptsTest(SessionServices::withoutDesktopSchemas()) {}
};

TEST_F(DesktopScriptsWithoutSchemasTest, TheFocusMenuScriptFailsAsWithoutTheCheckbox) {
  Outcome outcome = run(kEnableDoNotDisturb);
  EXPECT_EQ(messageOf(outcome),
            "System Events got an error: Can’t get checkbox \"Do Not Disturb\" of window 1 of "
            "application process \"ControlCenter\".");
}

}  // namespace

namespace {

// The scripts reach the desktop as soon as the host is there, before any other call.
TEST(DesktopScriptsWithTheHost, TheFirstScriptReachesTheDesktop) {
  SessionServices session;
  session.run({"pactl", "set-source-volume", SessionServices::kSource, "35%"});
  // Started after the volume is set and kept in a variable so that it outlives the script; the 35
  // read back can then only have come through this host.
  auto host = desktop::Host::start();
  std::optional<Value> error;
  auto result = NSAppleScript::initWithSource(std::string(kReadInputVolumeScript))
                    ->executeAndReturnError(&error);
  ASSERT_TRUE(result) << (error ? error->description() : "");
  EXPECT_EQ(result->stringValue(), "35");
}

}  // namespace
