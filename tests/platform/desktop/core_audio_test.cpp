#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core_audio.h"
#include "platform/desktop/app_paths.h"
#include "platform/desktop/desktop_services.h"
#include "presentation/speaker_mute.h"
#include "tests/support/session_services.h"

namespace {

using testing::HasSubstr;

// The app's speaker mute on the desktop: the default output device is the default sink.
class DesktopSpeakerTest : public testing::Test {
 protected:
  // The record of what the effect changed goes beside the app's defaults.
  void SetUp() override {
    desktop::appPaths().defaults = (session_.folder() / "defaults.plist").string();
  }
  std::string muteOf(const std::string& sink) {
    return session_.run({"pactl", "get-sink-mute", sink});
  }
  // What the app wrote while ACTION ran.
  template <typename Action>
  std::string output(Action action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
  }

  SessionServices session_;
  desktop::DesktopServices services_;
};

TEST_F(DesktopSpeakerTest, TheDefaultSinkIsMutedAndUnmuted) {
  output(turnOffSpeaker);
  EXPECT_EQ(muteOf("speakers"), "Mute: yes");
  output(restoreSpeaker);
  EXPECT_EQ(muteOf("speakers"), "Mute: no");
}

TEST_F(DesktopSpeakerTest, TheUnmuteReachesTheSinkThatIsTheDefaultByThen) {
  session_.run({"pactl", "load-module", "module-null-sink", "sink_name=headphones"});
  output(turnOffSpeaker);
  session_.run({"pactl", "set-sink-mute", "headphones", "1"});
  session_.run({"pactl", "set-default-sink", "headphones"});
  output(restoreSpeaker);
  EXPECT_EQ(muteOf("headphones"), "Mute: no");
  EXPECT_EQ(muteOf("speakers"), "Mute: yes");
}

// The settability query says yes, then the sound server refuses the write (the sink went away
// in between): the write is an error, never a success.
TEST_F(DesktopSpeakerTest, AMuteWriteRefusedAfterTheSettableQuerySaidYesIsAnError) {
  const std::string module =
      session_.run({"pactl", "load-module", "module-null-sink", "sink_name=headphones"});
  session_.run({"pactl", "set-default-sink", "headphones"});
  const mac::AudioObjectPropertyAddress defaultOutput{
      mac::kAudioHardwarePropertyDefaultOutputDevice, mac::kAudioObjectPropertyScopeGlobal,
      mac::kAudioObjectPropertyElementMain};
  const mac::AudioObjectPropertyAddress mute{mac::kAudioDevicePropertyMute,
                                             mac::kAudioObjectPropertyScopeOutput,
                                             mac::kAudioObjectPropertyElementMain};
  mac::AudioObjectID device = 0;
  std::uint32_t size = sizeof device;
  ASSERT_EQ(mac::AudioObjectGetPropertyData(mac::kAudioObjectSystemObject, &defaultOutput, 0,
                                            nullptr, &size, &device),
            mac::kAudioHardwareNoError);
  bool settable = false;
  ASSERT_EQ(mac::AudioObjectIsPropertySettable(device, &mute, &settable),
            mac::kAudioHardwareNoError);
  EXPECT_TRUE(settable);

  session_.run({"pactl", "unload-module", module});
  const std::uint32_t muted = 1;
  EXPECT_EQ(mac::AudioObjectSetPropertyData(device, &mute, 0, nullptr, sizeof muted, &muted),
            mac::kAudioHardwareBadObjectError);
  EXPECT_EQ(muteOf("speakers"), "Mute: no");
}

TEST_F(DesktopSpeakerTest, WithoutTheSoundServerTheAppWritesItsErrorLinesAndGoesOn) {
  session_.stopSoundServer();
  std::string lines = output(turnOffSpeaker);
  // The default device cannot be read: the server is not running ('stop').
  EXPECT_THAT(lines, HasSubstr("error aaya2 1,,,, "));
  EXPECT_THAT(lines, HasSubstr("....." + std::to_string(mac::kAudioHardwareNotRunningError)));
  // With no device the mute is asked of the system object, which has none.
  EXPECT_THAT(lines, HasSubstr("error aaya1 1,,,, "));
  EXPECT_THAT(output(restoreSpeaker), HasSubstr("NoProperty"));
}

}  // namespace
