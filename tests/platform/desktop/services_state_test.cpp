/*
 * Compares the JSON that servicesState and desktopPictureState build with a desktop set up by
 * other means. The tests first change the session through pactl, gsettings and the services
 * themselves, then take the state and check its fields. One test stops the sound server to see
 * what stands in for values that cannot be read.
 */
#include "platform/desktop/services_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/session_services.h"

namespace {

// The console's state of the desktop's services, read from what is really there.
class ServicesStateTest : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so its gsettings commands are not
    // carried out.
    if (!session_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  }

  SessionServices session_;
  desktop::DesktopServices services_;
};

TEST_F(ServicesStateTest, TheStateShowsTheSoundServerDoNotDisturbAndLoginItems) {
  session_.run({"pactl", "set-source-volume", SessionServices::kSource, "40%"});
  session_.run({"pactl", "set-sink-mute", SessionServices::kSink, "1"});
  // The setting has the opposite sense of the state: banners off reads back as dnd true, and the
  // banner posted further down is listed with shown false.
  session_.run({"gsettings", "set", "org.gnome.desktop.notifications", "show-banners", "false"});
  std::filesystem::path program = session_.folder() / "tool";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // autostart entry is made.
  std::ofstream(program) << "#!/bin/sh\n";
  ASSERT_TRUE(services_.autostartFolder().create({program, "--quiet"}, "Tool").ok());
  services_.notificationCenter().postBanner("Mic muted");

  nlohmann::json state = desktop::servicesState(services_);
  const nlohmann::json& audio = state["audio"];
  // Fatal, because the next checks read element 0.
  ASSERT_EQ(audio["devices"].size(), 1u);
  EXPECT_EQ(audio["devices"][0]["name"], "Speakers");
  EXPECT_EQ(audio["devices"][0]["muted"], true);
  EXPECT_EQ(audio["defaultOutput"], audio["devices"][0]["id"]);
  EXPECT_EQ(audio["inputVolume"], 40);
  EXPECT_EQ(state["dnd"], true);
  EXPECT_EQ(state["notifications"],
            nlohmann::json::parse(R"([{"text": "Mic muted", "shown": false}])"));
  // The entry was created with the argument --quiet, but the state lists the program's path alone.
  EXPECT_EQ(state["loginItems"], nlohmann::json::array({program.string()}));
}

TEST_F(ServicesStateTest, WhatTheDesktopCannotTellIsNull) {
  session_.stopSoundServer();
  nlohmann::json state = desktop::servicesState(services_);
  // Single values become null while the list of devices becomes empty. The whole object is
  // compared, so an extra key would fail as well.
  EXPECT_EQ(state["audio"], nlohmann::json::parse(
                                R"({"defaultOutput": null, "devices": [], "inputVolume": null})"));
}

TEST_F(ServicesStateTest, EveryScreenShowsTheOneWallpaper) {
  session_.run({"gsettings", "set", "org.gnome.desktop.background", "picture-uri",
                "file:///pictures/lake.png"});
  session_.run({"gsettings", "set", "org.gnome.desktop.background", "picture-options", "scaled"});
  EXPECT_EQ(
      desktop::desktopPictureState(services_.desktopPicture(), {"screen", 0, 1, 0}),
      nlohmann::json::parse(
          R"({"desktopPicture": "/pictures/lake.png", "options": {"picture-options": "scaled"}})"));
}

}  // namespace
