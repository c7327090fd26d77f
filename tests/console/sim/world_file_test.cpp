#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/sim/world_file.h"
#include "platform/sim/world.h"
#include "platform/sim/world_options.h"
#include "platform/sim/world_state.h"

namespace {

using ::testing::HasSubstr;

class WorldFile : public ::testing::Test {
 protected:
  WorldFile()
      : path_((std::filesystem::temp_directory_path() /
               ("stagecurtain-world-" + std::to_string(getpid()) + ".json"))
                  .string()) {}
  ~WorldFile() override { std::filesystem::remove(path_); }

  // The fault readWorldFile gives for a file holding `text`; empty when it reads it.
  std::string faultFor(const std::string& text) {
    std::ofstream(path_) << text;
    std::string fault;
    return readWorldFile(path_, fault) ? "" : fault;
  }

  // The state of the simulated Mac the world file at `path` describes; null when it cannot be
  // read, a failure of the test.
  nlohmann::json stateOfTheWorldIn(const std::string& path) {
    std::string fault;
    auto read = readWorldFile(path, fault);
    if (!read) {
      ADD_FAILURE() << fault;
      return nullptr;
    }
    sim::WorldOptions options;
    options.world = std::move(read->description);
    options.apps = std::move(read->apps);
    options.bundlePath = STAGECURTAIN_BUNDLE_PATH;
    options.defaultsPath = path_ + ".plist";
    sim::World world(std::move(options));
    return sim::worldState(world);
  }

  std::string path_;
};

TEST_F(WorldFile, AWrongValueIsOneFaultNamingTheFileTheKeyAndWhatIsWrong) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      // a typo, at the top and inside an object
      {R"({"inputvolume": 50})", "inputvolume: unknown key"},
      {R"({"audio": {"inputvolume": 50}})",
       "audio.inputvolume: unknown key (did you mean inputVolume?)"},
      // of the wrong type
      {R"({"os": 14})", "os: expected a text, not 14"},
      {R"({"audio": null})", "audio: expected an object, not null"},
      {R"({"apps": [{"name": "Mail", "policy": "regular"}]})",
       "apps.0.policy: expected a whole number"},
      {R"({"screens": [{"scale": 2, "frame": [0, 0, 1440]}]})",
       "screens.0.frame: expected [x, y, width, height]"},
      {R"({"assistiveAccess": "yes"})", "assistiveAccess: expected true or false"},
      // out of range, numbers that fit no integer included
      {R"({"audio": {"inputVolume": 1e30}})", "audio.inputVolume: 1e+30 is out of range"},
      {R"({"audio": {"inputVolume": 101}})", "audio.inputVolume: 101 is out of range"},
      {R"({"audio": {"inputVolume": -1}})", "audio.inputVolume: -1 is out of range"},
      {R"({"spaces": 18446744073709551615})", "spaces: 18446744073709551615 is out of range"},
      {R"({"screens": [{"scale": 0}]})", "screens.0.scale: 0 is out of range"},
      {R"({"screens": [{"size": [1e300, 900]}]})", "screens.0.size.0: 1e+300 is out of range"},
      {R"({"apps": [{"name": "Mail", "policy": 3}]})", "apps.0.policy: 3 is out of range"},
      // below the least, written without a sign (the system's own device ids)
      {R"({"audio": {"defaultOutput": null, "devices": [{"id": 1, "name": "USB"}]}})",
       "audio.devices.0.id: 1 is out of range"},
      {R"({"audio": {"inputVolume": 50.5}})",
       "audio.inputVolume: expected a whole number from 0 to 100, not 50.5"},
      // a value that means nothing, or that the others contradict
      {R"({"os": "fourteen"})", "os: \"fourteen\" is no system version"},
      {R"({"reservedHotKeys": ["cmd+nokey"]})", "reservedHotKeys.0: "},
      {R"({"audio": {"devices": [{"id": 5}]}})", "audio.devices.0.name: missing"},
      {R"({"audio": {"devices": []}})", "audio.defaultOutput: 73 is the id of no device"},
      {R"({"audio": {"defaultOutput": null, "devices": [{"id": 5, "name": "A"}, {"id": 5, "name": "B"}]}})",
       "audio.devices.1.id: another device has the same id"},
      // no JSON at all
      {R"({"screens": [{"frame": [0, 0, 1e400, 900]}]})", "is not valid JSON"},
  };
  for (const auto& [text, fault] : cases) {
    const std::string found = faultFor(text);
    EXPECT_THAT(found, HasSubstr("the world file " + path_)) << text;
    EXPECT_THAT(found, HasSubstr(fault)) << text;
  }
}

// The apps are read apart from the other keys, yet the fault named is the one the whole file
// has first, key by key in order, and a key given twice keeps its last value.
TEST_F(WorldFile, TheAppsReadApartFaultAsTheWholeFile) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"apps": [{"policy": 0}], "windows": 1})", "windows: expected a list, not 1"},
      {R"({"assistiveAccess": 1, "apps": [{"policy": 3}]})", "apps.0.policy: 3 is out of range"},
      {R"({"apps": [{"policy": 0}], "aaa": 1})", "aaa: unknown key"},
      {R"({"apps": [{"policy": 0}, {"name": 5, "hidden": 1, "policy": 0}]})",
       "apps.1.hidden: expected true or false, not 1"},
      {R"({"apps": [{"name": "Mail", "Hidden": true, "policy": 0}]})",
       "apps.0.Hidden: unknown key (did you mean hidden?)"},
      {R"({"apps": [{"policy": 1.0}]})", "apps.0.policy: expected a whole number from 0 to 2"},
      {R"({"apps": [{"name": "Mail"}]})", "apps.0.policy: missing"},
      {R"({"apps": [{"policy": 0}], "audio": {"devices": []}})",
       "audio.defaultOutput: 73 is the id of no device"},
      {R"({"apps": [{"policy": 0}], "apps": [7]})", "apps.0: expected an object, not 7"},
  };
  for (const auto& [text, fault] : cases) {
    EXPECT_THAT(faultFor(text), HasSubstr(path_ + ": " + fault)) << text;
  }
}

TEST_F(WorldFile, AppsGivenTwiceOrWithAKeyTwiceKeepTheLastValue) {
  std::ofstream(path_) << R"({"apps": 5, "apps": [{"name": "A", "name": "Keynote",
                             "policy": 1, "hidden": true}]})";
  EXPECT_EQ(stateOfTheWorldIn(path_)["apps"],
            nlohmann::json::parse(R"([{"name": "Keynote", "policy": 1, "hidden": true}])"));
}

TEST_F(WorldFile, NullsWhereTheFormatAllowsThemAndPartialObjectsAreRead) {
  EXPECT_EQ(faultFor(R"({"apps": [{"name": null, "policy": 2}],
                         "audio": {"defaultOutput": null, "inputVolume": 0}})"),
            "");
}

TEST_F(WorldFile, TheDocumentedExampleDescribesTheMacItSays) {
  const nlohmann::json state =
      stateOfTheWorldIn(STAGECURTAIN_SOURCE_DIR "/docs/example-world.json");
  EXPECT_EQ(state["os"], "13.6");
  EXPECT_EQ(state["audio"]["inputVolume"], 60);
  EXPECT_EQ(state["audio"]["devices"].size(), 2u);
  ASSERT_EQ(state["screens"].size(), 2u);
  EXPECT_EQ(state["screens"][1]["frame"], nlohmann::json::parse("[1512, 0, 2560, 1440]"));
  EXPECT_EQ(state["apps"][4]["name"], nullptr);
  EXPECT_EQ(state["loginItems"], nlohmann::json::parse(R"(["/Applications/Slack.app"])"));
}

}  // namespace
