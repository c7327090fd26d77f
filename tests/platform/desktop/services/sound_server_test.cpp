/*
 * Checks the sound server client against a running server, with pactl as a second view of the same
 * state. Tests change something through one of the two and read it through the other, so a value
 * the client merely remembered would show up as a mismatch. Sinks are addressed by index, which
 * the fixture looks up by name at run time. The last tests unload a sink, stop the server and
 * pause it, to pin down which ErrorKind comes back in each case.
 */
#include "platform/desktop/services/sound_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/support/session_services.h"

namespace {

using desktop::services::ErrorKind;
using desktop::services::Sink;
using desktop::services::SoundServer;
using testing::ElementsAre;
using testing::Field;

// What pactl shows of a channel at PERCENT.
testing::Matcher<std::string> shows(int percent) {
  // Only spaces may stand between the slash and the number, so 0 does not match a channel at "/
  // 100% /". One matching channel is enough.
  return testing::ContainsRegex("/ +" + std::to_string(percent) + "% /");
}

class SoundServerTest : public testing::Test {
 protected:
  // The index pactl shows for a sink.
  std::uint32_t indexOf(const std::string& sinkName) {
    // Kept in a variable so that the list outlives the loop over it; a temporary result could be
    // gone before the first pass.
    auto sinks = server_.sinks();
    for (const Sink& sink : sinks.value()) {
      if (sink.name == sinkName) return sink.index;
    }
    // A fatal assertion needs a function returning void, so this one records the failure and the
    // test goes on with index 0.
    ADD_FAILURE() << "no sink " << sinkName;
    return 0;
  }
  // Adds a sink; gives the module that has it.
  std::string addSink(const std::string& name, const std::string& description) {
    // pactl load-module prints the index of the new module, which is what unload-module takes to
    // remove the sink again.
    return session_.run({"pactl", "load-module", "module-null-sink", "sink_name=" + name,
                         "sink_properties=device.description=" + description});
  }
  std::string pactl(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"pactl"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return session_.run(command);
  }

  // Declared before the client, so the session is up when the client is built and is torn down
  // after it.
  SessionServices session_;
  SoundServer server_{"sound server test", std::chrono::milliseconds(500)};
};

TEST_F(SoundServerTest, SinksAreTheServersWithTheDefaultOneAmongThem) {
  addSink("headphones", "Headphones");
  auto sinks = server_.sinks();
  ASSERT_TRUE(sinks.ok()) << sinks.error().message;
  // ElementsAre also fixes the count and the order: the session's own sink first, then the added
  // one.
  EXPECT_THAT(sinks.value(), ElementsAre(testing::AllOf(Field(&Sink::name, "speakers"),
                                                        Field(&Sink::description, "Speakers")),
                                         testing::AllOf(Field(&Sink::name, "headphones"),
                                                        Field(&Sink::description, "Headphones"))));
  EXPECT_EQ(server_.defaultSink().value(), indexOf("speakers"));

  // The default changes behind the client's back, so an answer kept from the call above would fail
  // here.
  pactl({"set-default-sink", "headphones"});
  EXPECT_EQ(server_.defaultSink().value(), indexOf("headphones"));
  EXPECT_EQ(server_.sink(indexOf("headphones")).value().description, "Headphones");
}

TEST_F(SoundServerTest, MuteIsTheSinksOwnAsTheDesktopSeesIt) {
  std::uint32_t speakers = indexOf("speakers");
  EXPECT_TRUE(server_.isSinkMuteSettable(speakers).value());
  EXPECT_FALSE(server_.isSinkMuted(speakers).value());

  ASSERT_TRUE(server_.setSinkMuted(speakers, true).ok());
  EXPECT_EQ(pactl({"get-sink-mute", "speakers"}), "Mute: yes");
  EXPECT_TRUE(server_.isSinkMuted(speakers).value());

  pactl({"set-sink-mute", "speakers", "0"});
  EXPECT_FALSE(server_.isSinkMuted(speakers).value());
  // The sink is already unmuted by pactl, so this covers setting a state that already holds: it
  // must succeed and change nothing.
  ASSERT_TRUE(server_.setSinkMuted(speakers, false).ok());
  EXPECT_EQ(pactl({"get-sink-mute", "speakers"}), "Mute: no");
}

TEST_F(SoundServerTest, SourceVolumeInPercentBothWays) {
  // PulseAudio counts 65536 steps as 100%, so 1% is 655.36 steps. Stored as 655 it is 0.9995%,
  // which has to be rounded to 1 on reading, not cut to 0.
  for (int percent : {0, 1, 40, 75, 99, 100}) {
    ASSERT_TRUE(server_.setDefaultSourceVolume(percent).ok()) << percent;
    EXPECT_THAT(pactl({"get-source-volume", "microphone"}), shows(percent)) << percent;
    EXPECT_EQ(server_.defaultSourceVolume().value(), percent);
  }
  pactl({"set-source-volume", "microphone", "33%"});
  EXPECT_EQ(server_.defaultSourceVolume().value(), 33);
}

TEST_F(SoundServerTest, SourceVolumeKeepsTheBalanceAndReadsTheLoudestChannel) {
  pactl({"set-source-volume", "microphone", "50%", "100%"});
  EXPECT_EQ(server_.defaultSourceVolume().value(), 100);
  // The loudest channel is moved to 40 and the other keeps its ratio to it: right goes from 100 to
  // 40, left from 50 to 20.
  ASSERT_TRUE(server_.setDefaultSourceVolume(40).ok());
  std::string volume = pactl({"get-source-volume", "microphone"});
  EXPECT_THAT(volume, testing::ContainsRegex("front-left: [0-9]+ / +20% /"));
  EXPECT_THAT(volume, testing::ContainsRegex("front-right: [0-9]+ / +40% /"));
}

TEST_F(SoundServerTest, VolumeOutsideZeroToHundredIsRefusedAndChangesNothing) {
  // A start value away from both ends shows up clamping: -1 taken as 0, or 101 taken as 100, would
  // no longer read 75 at the end.
  pactl({"set-source-volume", "microphone", "75%"});
  for (int percent : {-1, 101}) {
    auto status = server_.setDefaultSourceVolume(percent);
    ASSERT_FALSE(status.ok()) << percent;
    EXPECT_EQ(status.error().kind, ErrorKind::invalidArgument);
  }
  EXPECT_EQ(server_.defaultSourceVolume().value(), 75);
}

TEST_F(SoundServerTest, ASinkThatDisappearedIsNotFound) {
  std::string module = addSink("headphones", "Headphones");
  // The index has to be read while the sink still exists; the calls below then use it after the
  // sink is gone.
  std::uint32_t headphones = indexOf("headphones");
  pactl({"unload-module", module});
  EXPECT_EQ(server_.sink(headphones).error().kind, ErrorKind::notFound);
  EXPECT_EQ(server_.isSinkMuted(headphones).error().kind, ErrorKind::notFound);
  EXPECT_EQ(server_.isSinkMuteSettable(headphones).error().kind, ErrorKind::notFound);
  EXPECT_EQ(server_.setSinkMuted(headphones, true).error().kind, ErrorKind::notFound);
  // The same client must still work for a sink that exists after four failed calls.
  EXPECT_TRUE(server_.setSinkMuted(indexOf("speakers"), true).ok());
}

// Every call, each giving the kind of its error, or nothing when it succeeds.
std::vector<std::pair<std::string, std::function<std::optional<ErrorKind>(SoundServer&)>>>
everyCall() {
  // Generic because the calls return results with different value types; success becomes an empty
  // optional.
  auto kindOf = [](const auto& result) {
    return result.ok() ? std::nullopt : std::optional(result.error().kind);
  };
  // Each function holds its own copy of kindOf, because it is called after everyCall has returned
  // and a reference would dangle.
  return {
      {"sinks", [=](SoundServer& s) { return kindOf(s.sinks()); }},
      {"sink", [=](SoundServer& s) { return kindOf(s.sink(0)); }},
      {"defaultSink", [=](SoundServer& s) { return kindOf(s.defaultSink()); }},
      {"isSinkMuted", [=](SoundServer& s) { return kindOf(s.isSinkMuted(0)); }},
      {"isSinkMuteSettable", [=](SoundServer& s) { return kindOf(s.isSinkMuteSettable(0)); }},
      {"setSinkMuted", [=](SoundServer& s) { return kindOf(s.setSinkMuted(0, true)); }},
      {"defaultSourceVolume", [=](SoundServer& s) { return kindOf(s.defaultSourceVolume()); }},
      {"setDefaultSourceVolume",
       [=](SoundServer& s) { return kindOf(s.setDefaultSourceVolume(10)); }},
  };
}

TEST_F(SoundServerTest, AServerThatWentAwayIsUnavailableForEveryCall) {
  ASSERT_TRUE(server_.sinks().ok());  // connected before it goes
  session_.stopSoundServer();
  for (const auto& [name, call] : everyCall()) {
    // A call that succeeds gives an empty optional, which differs from any ErrorKind and so fails
    // here too.
    EXPECT_EQ(call(server_), ErrorKind::unavailable) << name;
  }
}

TEST_F(SoundServerTest, AServerThatStopsAnsweringTimesOutAndIsUsedAgainOnceItAnswers) {
  // Looked up before the pause, since indexOf itself needs an answer from the server.
  std::uint32_t speakers = indexOf("speakers");
  session_.pauseSoundServer();
  EXPECT_EQ(server_.setSinkMuted(speakers, true).error().kind, ErrorKind::timedOut);
  // A new connection waits for the server as well.
  EXPECT_EQ(server_.defaultSourceVolume().error().kind, ErrorKind::timedOut);
  session_.resumeSoundServer();
  // The client is not rebuilt after its timeouts; the same object has to recover by itself.
  EXPECT_TRUE(server_.setSinkMuted(speakers, true).ok());
  EXPECT_EQ(pactl({"get-sink-mute", "speakers"}), "Mute: yes");
}

}  // namespace
