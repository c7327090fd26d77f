/*
 * Starts one client under a window manager and compares the JSON built from the client list with
 * the expected array.
 */
#include "platform/desktop/x11/apps_state.h"

#include <gtest/gtest.h>

#include "platform/desktop/x11/ewmh.h"
#include "tests/platform/desktop/x11/event_pump.h"
#include "tests/platform/desktop/x11/x11_test_support.h"

// The console's "apps", read from the clients the window manager lists.
TEST(AppsState, TheStateShowsTheRunningApps) {
  DesktopSession desktop{{.tray = false}};
  std::unique_ptr<x11::Connection> connection = connectTo(desktop);
  desktop.startClient({"xclock"});
  ASSERT_TRUE(pumpUntil(*connection, [&] { return !x11::clientList(*connection).empty(); }));
  // Compared as parsed values, so the order of the keys and the spacing do not matter.
  EXPECT_EQ(desktop::appsState(*connection),
            nlohmann::json::parse(R"([{"name": "XClock", "policy": 0, "hidden": false}])"));
}
