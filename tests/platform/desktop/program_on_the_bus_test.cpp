// `stagecurtain --desktop` on a panel of StatusNotifierItems, when the session bus goes away
// and when other clients of the bus flood its item with clicks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "common/settings_keys.h"
#include "platform/foundation/defaults_store.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop_session.h"
#include "tests/support/program_state.h"
#include "tests/support/session_services.h"
#include "tests/support/status_notifier_watcher.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr auto kAnswerTime = std::chrono::seconds(30);

class ProgramOnTheBus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!services_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
    model::DefaultsStore store(defaults_.string());
    store.set(kUserdefaultsToggleSpeakerOff, mac::Value(true));
    store.set(kUserdefaultsToggleDnd, mac::Value(true));
  }
  void TearDown() override {
    if (!program_ || !HasFailure()) return;
    const ToolOutcome ended = program_->finish(kAnswerTime);
    ADD_FAILURE() << "the program ended with " << ended.status << ", writing:\n"
                  << ended.output << "\nand on standard error:\n"
                  << ended.errors;
  }

  void start() {
    // Under the address sanitizer, memory that is let go is not used again until much later:
    // without that, what the program holds shows in its size there too.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    program_ = std::make_unique<Conversation>(
        std::vector<std::string>{STAGECURTAIN_PROGRAM, "--desktop", "--defaults",
                                 defaults_.string()},
        Environment{
            {"DISPLAY", desktop_.display()},
            {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") +
                                 ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0"}},
        services_.folder() / "logs" / "program.log");
  }
  // What the program answered to COMMANDS, up to its state, and that state.
  std::pair<std::string, nlohmann::json> say(const std::string& commands) {
    const std::string text = sayThenState(*program_, commands, kAnswerTime);
    return {text, lastState(text)};
  }
  bool inTray() {
    const nlohmann::json state = say("").second;
    return state.is_object() && state["statusItem"]["inTray"] == true;
  }

  std::string sinkMute() {
    return services_.run({"pactl", "get-sink-mute", SessionServices::kSink});
  }
  std::string banners() {
    return services_.run({"gsettings", "get", "org.gnome.desktop.notifications", "show-banners"});
  }

  // How many menu windows of the app exist, shown or not, as xwininfo sees them.
  int menuWindows() {
    const std::string tree =
        runTool({"xwininfo", "-root", "-tree"}, {{"DISPLAY", desktop_.display()}}).output;
    int count = 0;
    for (auto at = tree.find("\"Menu\""); at != std::string::npos;
         at = tree.find("\"Menu\"", at + 1))
      ++count;
    return count;
  }
  long residentKilobytes() {
    std::ifstream status("/proc/" + std::to_string(program_->pid()) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return -1;
  }

  DesktopSession desktop_;
  SessionServices services_;
  fs::path defaults_ = services_.folder() / "defaults.plist";
  std::unique_ptr<Conversation> program_;
};

// The bus goes away while presentation mode is on: the program lives on, its status item falls
// back to the tray, presentation mode still turns off, and the bus that comes back is taken up.
TEST_F(ProgramOnTheBus, LivesOnInTheTrayTurnsOffAndTakesUpTheNextBus) {
  auto watcher = std::make_unique<StatusNotifierWatcher>(services_.busAddress());
  start();
  ASSERT_FALSE(say("wait 1\n").second["statusItem"]["inTray"]);
  ASSERT_THAT(say("click switch presentation\n").first,
              HasSubstr("# switch 99 (Presentation mode) on"));
  ASSERT_EQ(sinkMute(), "Mute: yes");
  ASSERT_EQ(banners(), "false");

  watcher.reset();
  services_.stopBus();
  ASSERT_TRUE(desktop_.waitUntil([&] { return inTray(); }, std::chrono::seconds(20)));
  const std::string off = say("click switch presentation\n").first;
  EXPECT_THAT(off, HasSubstr("# switch 99 (Presentation mode) off"));
  EXPECT_EQ(sinkMute(), "Mute: no");

  // The next bus: the panel's watcher takes the item again and the desktop's settings are
  // written again.
  services_.restartBus();
  watcher = std::make_unique<StatusNotifierWatcher>(services_.busAddress());
  EXPECT_TRUE(desktop_.waitUntil([&] { return watcher->registeredItems().size() == 1; },
                                 std::chrono::seconds(20)));
  EXPECT_TRUE(desktop_.waitUntil([&] { return !inTray(); }, std::chrono::seconds(20)));
  // Do Not Disturb could not be turned off without a bus; the user turns it off on the new one.
  services_.run({"gsettings", "set", "org.gnome.desktop.notifications", "show-banners", "true"});
  const std::string onAgain = say("click switch presentation\n").first;
  EXPECT_EQ(banners(), "false") << onAgain;
  say("click switch presentation\n");
  EXPECT_EQ(banners(), "true");
  EXPECT_EQ(program_->finish(kAnswerTime).status, 0);
  program_.reset();
}

// Clicks that arrive while the item's menu is open close it, as a click on the status item does,
// and never stack one menu on another.
TEST_F(ProgramOnTheBus, AFloodOfPanelClicksShowsOneMenuAtMostAndTakesNoMemory) {
  StatusNotifierWatcher watcher(services_.busAddress());
  start();
  say("wait 1\n");
  ASSERT_EQ(watcher.registeredItems().size(), 1u);
  const std::string item = watcher.registeredItems().front();
  ASSERT_TRUE(watcher.callItem(item, "ContextMenu", 10, 10));
  ASSERT_TRUE(desktop_.waitUntil([&] { return say("").second["menu"].is_object(); }));
  ASSERT_EQ(menuWindows(), 1);

  const long before = residentKilobytes();
  for (int round = 0; round < 10; ++round) {
    ASSERT_TRUE(watcher.floodItem(item, "ContextMenu", 300));
    ASSERT_TRUE(watcher.floodItem(item, "Activate", 300));
  }
  // The item answers in order: once this one is answered, the flood has reached the program.
  ASSERT_TRUE(watcher.callItem(item, "SecondaryActivate", 10, 10));
  say("wait 1\n");
  EXPECT_LE(menuWindows(), 1);
  EXPECT_LT(residentKilobytes() - before, 8 * 1024);
  if (say("").second["menu"].is_object()) say("menu close\n");
  const ToolOutcome ended = program_->finish(kAnswerTime);
  EXPECT_EQ(ended.status, 0) << ended.output.substr(
      std::max<std::size_t>(ended.output.size(), 2000) - 2000);
  program_.reset();
}

}  // namespace
