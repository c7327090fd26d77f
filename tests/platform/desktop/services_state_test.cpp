#include "platform/desktop/services_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/desktop/x11/ewmh.h"
#include "tests/platform/desktop/x11/event_pump.h"
#include "tests/platform/desktop/x11/x11_test_support.h"
#include "tests/support/session_services.h"

namespace {

// The console's state of the desktop's services, read from what is really there.
class ServicesStateTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!session_.ownsSettings()) GTEST_SKIP() << "GSettings belongs to an earlier session";
  }

  SessionServices session_;
  DesktopSession desktop_{{.tray = false}};
  std::unique_ptr<x11::Connection> connection_ = connectTo(desktop_);
  desktop::DesktopServices services_;
};

TEST_F(ServicesStateTest, TheStateShowsTheSoundServerDoNotDisturbLoginItemsAndApps) {
  session_.run({"pactl", "set-source-volume", SessionServices::kSource, "40%"});
  session_.run({"pactl", "set-sink-mute", SessionServices::kSink, "1"});
  session_.run({"gsettings", "set", "org.gnome.desktop.notifications", "show-banners", "false"});
  std::filesystem::path program = session_.folder() / "tool";
  std::ofstream(program) << "#!/bin/sh\n";
  ASSERT_TRUE(services_.autostartFolder().create({program, "--quiet"}, "Tool").ok());
  services_.notificationCenter().postBanner("Mic muted");
  desktop_.startClient({"xclock"});
  ASSERT_TRUE(pumpUntil(*connection_, [&] { return !x11::clientList(*connection_).empty(); }));

  nlohmann::json state = desktop::servicesState(services_, *connection_);
  const nlohmann::json& audio = state["audio"];
  ASSERT_EQ(audio["devices"].size(), 1u);
  EXPECT_EQ(audio["devices"][0]["name"], "Speakers");
  EXPECT_EQ(audio["devices"][0]["muted"], true);
  EXPECT_EQ(audio["defaultOutput"], audio["devices"][0]["id"]);
  EXPECT_EQ(audio["inputVolume"], 40);
  EXPECT_EQ(state["dnd"], true);
  EXPECT_EQ(state["notifications"],
            nlohmann::json::parse(R"([{"text": "Mic muted", "shown": false}])"));
  EXPECT_EQ(state["loginItems"], nlohmann::json::array({program.string()}));
  EXPECT_EQ(state["apps"],
            nlohmann::json::parse(R"([{"name": "XClock", "policy": 0, "hidden": false}])"));
}

TEST_F(ServicesStateTest, WhatTheDesktopCannotTellIsNull) {
  session_.stopSoundServer();
  nlohmann::json state = desktop::servicesState(services_, *connection_);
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
