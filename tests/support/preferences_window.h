#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "console/sim/preferences_actions.h"
#include "platform/foundation/defaults_store.h"
#include "platform/sim/keyboard.h"
#include "platform/sim/world.h"
#include "platform/value.h"
#include "tests/support/app_world.h"
#include "tests/support/bundle_resources.h"

inline constexpr const char* kDifferentCombination = "Please use a different key combination.";

// The app on a fresh simulated Mac, used through its preferences window.
class PreferencesWindowTest : public ::testing::Test {
 protected:
  explicit PreferencesWindowTest(nlohmann::json description = nlohmann::json::object())
      : world(std::move(description)) {}

  // Stores the settings, then launches the app as the system does at login.
  void launch(const mac::Value::Dictionary& settings = {});
  // Preferences, from the status item's menu; the window is then on screen.
  void openPreferences();

  sim::KeyPressOutcome press(const std::string& combo);
  nlohmann::json preferences() { return preferences_window::preferencesState(world.world()); }
  std::optional<mac::Value> stored(const std::string& key) { return world->defaults().get(key); }
  // The messages of the alerts on screen, oldest first.
  std::vector<std::string> alertsOnScreen();
  // Presses OK on the newest alert.
  void answerAlert();
  // The key code and modifier mask of every hotkey the app holds.
  std::vector<std::pair<int, int>> hotKeys();

  AppWorld world;
};
