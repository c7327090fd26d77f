/*
 * Runs turnOffSpeaker and restoreSpeaker against simulated audio devices and checks two things
 * apart from each other: the lines the app writes and the mute the world then reports. A test
 * prepares the world, launches the app through launched, which throws away the launch's own lines,
 * and then calls run for one operation's lines. mutedOf reads the device itself, so a line that
 * claims success is not taken as proof. The lists are compared whole, so a line added, dropped or
 * moved in either operation fails a test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/foundation/defaults_store.h"
#include "platform/sim/audio_hardware.h"
#include "platform/sim/world.h"
#include "platform/sim/world_state.h"
#include "presentation/speaker_mute.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

using Lines = std::vector<std::string>;
using nlohmann::json;

const std::string kSpeakers = "MacBook Pro Speakers";
const std::string kDefaultOutputAddress =
    "AudioObjectPropertyAddress(mSelector: 1682929012, mScope: 1735159650, mElement: 0)";
const std::string kMuteAddress =
    "AudioObjectPropertyAddress(mSelector: 1836414053, mScope: 1869968496, mElement: 0)";

// Runs one speaker operation in the app and gives the lines it wrote.
Lines run(AppWorld& world, void (*operation)()) {
  // Takes a plain function pointer, so a lambda with captures does not fit. The lines are those
  // since the output was last taken, which is why launched empties it first.
  world->act(operation);
  return world->takeOutput();
}

AppWorld& launched(AppWorld& world) {
  world->launchApp();
  world->takeOutput();
  // Gives the same world back, so the call can stand inside run's arguments. It launches the app,
  // so devices and settings that must be there at the start are set before it.
  return world;
}

json mutedOf(AppWorld& world, const std::string& name) {
  // Kept in a variable because the loop refers into it; looping over parts of a temporary could
  // leave the references dangling.
  const json state = sim::worldState(world.world());
  for (const auto& device : state["audio"]["devices"]) {
    if (device["name"] == name) return device["muted"];
  }
  // FAIL() would need a void function. The null returned after this equals neither true nor false,
  // so the caller's comparison fails as well.
  ADD_FAILURE() << "no device " << name;
  return nullptr;
}

TEST(SpeakerMute, TheDefaultWorldHasUnmutedSpeakersAndTheMicrophoneAt75) {
  AppWorld world;
  EXPECT_EQ(sim::worldState(world.world())["audio"],
            json::parse(R"({"defaultOutput": 73, "inputVolume": 75, "devices": [
              {"id": 73, "name": "MacBook Pro Speakers", "kind": "settable", "muted": false}]})"));
}

TEST(SpeakerMute, TurnOffSpeakerMutesTheDefaultOutputAndWritesEveryStep) {
  AppWorld world;
  const Lines expected = {
      "device",
      "nil",
      "1",
      "1",
      kDefaultOutputAddress,
      "result 1 73",
      "result aaya 73",
      "Optional(73)",
      "device",
      "Optional(73)",
      "73",
      "73",
      kMuteAddress,
      "result 1 0",
      "result aaya 0",
      "*****************",
      "success(0)",
      "success(1)",
  };
  // The last two lines are the mute as read before, success(0), and the result of the write,
  // success(1), where 1 is muted.
  EXPECT_EQ(run(launched(world), turnOffSpeaker), expected);
  EXPECT_EQ(mutedOf(world, kSpeakers), true);
}

TEST(SpeakerMute, RestoreSpeakerUnmutesWithoutReadingTheMuteFirst) {
  AppWorld world;
  // Muted beforehand, so that the unmuting shows as a change.
  world->audio().setDeviceMuted(kSpeakers, true);
  const Lines expected = {
      "device",
      "nil",
      "1",
      "1",
      kDefaultOutputAddress,
      "result 1 73",
      "result aaya 73",
      "device",
      "Optional(73)",
      "73",
      "success(0)",
  };
  // Eleven lines against turnOffSpeaker's eighteen: the mute's address and the lines of its
  // reading are missing, and the one result is that of the write, 0 for unmuted.
  EXPECT_EQ(run(launched(world), restoreSpeaker), expected);
  EXPECT_EQ(mutedOf(world, kSpeakers), false);
}

TEST(SpeakerMute, ADeviceTheUserHadMutedIsUnmutedAfterPresentationMode) {
  AppWorld world;
  world->audio().setDeviceMuted(kSpeakers, true);
  Lines turnOff = run(launched(world), turnOffSpeaker);
  // Index 16 is the last line but one of eighteen; another count would put a different line there.
  ASSERT_EQ(turnOff.size(), 18u);
  EXPECT_EQ(turnOff[16], "success(1)");  // the mute as it was before
  run(world, restoreSpeaker);
  // The earlier mute is read and printed, but it does not hold restoreSpeaker back.
  EXPECT_EQ(mutedOf(world, kSpeakers), false);
}

TEST(SpeakerMute, RestoreReachesTheDeviceThatIsTheDefaultByThen) {
  AppWorld world;
  auto headphones =
      world->audio().addDevice("External Headphones", sim::AudioHardware::MuteControl::Settable);
  ASSERT_TRUE(headphones);
  // Muted, so that restoreSpeaker has something to change on the new default device.
  world->audio().setDeviceMuted("External Headphones", true);
  run(launched(world), turnOffSpeaker);
  world->audio().setDefaultOutputDevice("External Headphones");
  Lines restore = run(world, restoreSpeaker);
  ASSERT_EQ(restore.size(), 11u);
  // The last line but one is the number of the device written to. It is the headphones', so the
  // default output is looked up again and not remembered from the muting.
  EXPECT_EQ(restore[9], std::to_string(*headphones));
  // The speakers keep the mute turnOffSpeaker gave them, since restoreSpeaker writes to one
  // device.
  EXPECT_EQ(mutedOf(world, kSpeakers), true);
  EXPECT_EQ(mutedOf(world, "External Headphones"), false);
}

TEST(SpeakerMute, WithoutADefaultOutputBothGoOnWithTheSystemObjectAndOnlyWriteLines) {
  // An explicit null takes the default output away. The devices are not described, and the
  // speakers are still there for the last check.
  AppWorld world(json::parse(R"({"audio": {"defaultOutput": null}})"));
  launched(world);
  const Lines lookup = {
      "device",
      "nil",
      "1",
      "1",
      kDefaultOutputAddress,
      "error aaya2 1,,,, " + kDefaultOutputAddress + ".....560227702",  // '!dev'
  };
  // Object 1 takes the place of the device: where the other tests print "Optional(73)" and "73",
  // these lines have "nil" and "1".
  const Lines systemObject = {"device", "nil", "1"};
  const std::string noProperty = "failure(Stagecurtain.AudioPropertyError.NoProperty)";

  Lines turnOff = lookup;
  turnOff.push_back("nil");
  turnOff.insert(turnOff.end(), systemObject.begin(), systemObject.end());
  turnOff.insert(turnOff.end(), {"1", kMuteAddress, "error aaya1 1,,,, " + kMuteAddress,
                                 "*****************", noProperty, noProperty});
  // Reading and writing the mute both fail on object 1, hence noProperty twice; restoreSpeaker
  // skips the reading and has it once.
  EXPECT_EQ(run(world, turnOffSpeaker), turnOff);

  Lines restore = lookup;
  restore.insert(restore.end(), systemObject.begin(), systemObject.end());
  restore.push_back(noProperty);
  EXPECT_EQ(run(world, restoreSpeaker), restore);

  EXPECT_EQ(sim::worldState(world.world())["audio"]["defaultOutput"], nullptr);
  // The speakers exist but are not the default output, so neither operation touches them.
  EXPECT_EQ(mutedOf(world, kSpeakers), false);
}

TEST(SpeakerMute, PresentationModeWithTheSpeakerSwitchMutesAndThenUnmutes) {
  AppWorld world;
  world->defaults().set("kUserdefaultsToggleSpeakerOff", Value(true));
  // The switch is stored before this launch, and the view is loaded before presentation mode is
  // toggled.
  launched(world)->act([] { mainViewController()->view(); });
  world->act([] { mainViewController()->togglePresentationMode(); });
  EXPECT_EQ(mutedOf(world, kSpeakers), true);
  world->act([] { mainViewController()->togglePresentationMode(); });
  EXPECT_EQ(mutedOf(world, kSpeakers), false);
}

struct RefusingDevice {
  const char* kind;
  bool mutedBefore;
  std::string readLine;  // what reading the mute writes
  std::string before;    // the mute as read, printed
  std::string result;    // what both writes give
};

// GoogleTest finds this by the argument's type, so it has to stay in the struct's namespace;
// without it a failure would show the parameter's raw bytes.
void PrintTo(const RefusingDevice& device, std::ostream* out) {
  *out << device.kind;
}

class SpeakerMuteRefused : public testing::TestWithParam<RefusingDevice> {};

TEST_P(SpeakerMuteRefused, BothOperationsReportTheRefusalAndChangeNothing) {
  const RefusingDevice& device = GetParam();
  // The braces decide the JSON: a list of pairs that start with a string becomes an object, and
  // the extra pair of braces around the device makes "devices" an array of one.
  AppWorld world(json{{"audio",
                       {{"devices",
                         {{{"id", 73},
                           {"name", kSpeakers},
                           {"kind", device.kind},
                           {"muted", device.mutedBefore}}}}}}});
  json mutedBefore = mutedOf(world, kSpeakers);

  Lines turnOff = run(launched(world), turnOffSpeaker);
  ASSERT_GE(turnOff.size(), 4u);
  // Counted from the end, where the four lines are the reading, the row of stars, the mute before
  // and the write's result. The front differs in length: a failed reading writes one line, a
  // successful one two.
  EXPECT_EQ(*(turnOff.end() - 4), device.readLine);
  EXPECT_EQ(*(turnOff.end() - 2), device.before);
  EXPECT_EQ(turnOff.back(), device.result);
  EXPECT_EQ(run(world, restoreSpeaker).back(), device.result);
  // Compared with the mute from before the launch, so "readonly" must still be muted and the other
  // two unmuted.
  EXPECT_EQ(mutedOf(world, kSpeakers), mutedBefore);
}

// The kind also becomes the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Devices, SpeakerMuteRefused,
    testing::Values(RefusingDevice{"nomute", false, "error aaya1 73,,,, " + kMuteAddress,
                                   "failure(Stagecurtain.AudioPropertyError.NoProperty)",
                                   "failure(Stagecurtain.AudioPropertyError.NoProperty)"},
                    // The settability query succeeds ("not settable"); the write then fails.
                    RefusingDevice{"readonly", true, "result aaya 1", "success(1)",
                                   "failure(Stagecurtain.AudioPropertyError.SetPropertyData("
                                   "status: 1852797029))"},
                    // 'nope': the write itself fails after the settability query succeeded.
                    RefusingDevice{
                        "failing", false, "result aaya 0", "success(0)",
                        "failure(Stagecurtain.AudioPropertyError.SetPropertyData(status: "
                        "1852797029))"}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST(SpeakerMute, AMalformedAudioDescriptionIsRefused) {
  // In order: an unknown kind, a device without a name, the id 1 that the system object has above,
  // one name for two devices, a default output that is not in the list, and devices that are no
  // array.
  const char* descriptions[] = {
      R"({"devices": [{"id": 73, "name": "Speakers", "kind": "loud"}]})",
      R"({"devices": [{"id": 73}]})",
      R"({"devices": [{"id": 1, "name": "Speakers"}]})",
      R"({"devices": [{"id": 73, "name": "A"}, {"id": 74, "name": "A"}]})",
      R"({"defaultOutput": 74, "devices": [{"id": 73, "name": "Speakers"}]})",
      R"({"devices": "none"})",
  };
  for (const char* description : descriptions) {
    // The texts must be valid JSON: a syntax error would throw the parser's own exception, which
    // is not an invalid_argument.
    EXPECT_THROW(sim::AudioHardware{json::parse(description)}, std::invalid_argument)
        << description;
  }
}

}  // namespace
