/*
 * Drives the simulated app the way a user would, through its status item, menus, keys and alerts,
 * and reads the results back from the simulated world. A test calls launch first, then
 * openPreferences, and only then presses keys or looks at alerts and hotkeys.
 */
#include "tests/support/preferences_window.h"

#include "platform/foundation/defaults_store.h"
#include "platform/sim/alert.h"
#include "platform/sim/shell_actions.h"
#include "platform/sim/world.h"
#include "platform/sim/world_state.h"

using namespace mac;

void PreferencesWindowTest::launch(const Value::Dictionary& settings) {
  // Settings go in before the launch, so the app finds them when it starts.
  for (const auto& [key, value] : settings) world->defaults().set(key, value);
  world->launchApp();
}

void PreferencesWindowTest::openPreferences() {
  ASSERT_TRUE(sim::clickStatusItem(world.world(), sim::MouseButton::Right));
  ASSERT_TRUE(sim::chooseMenuItem(world.world(), "Preferences"));
  ASSERT_EQ(preferences()["shown"], true);
}

sim::KeyPressOutcome PreferencesWindowTest::press(const std::string& combo) {
  std::string error;
  auto stroke = sim::parseKeyStroke(combo, error);
  EXPECT_TRUE(stroke) << combo << ": " << error;
  // EXPECT lets the function go on, so a combination that does not parse fails the test and still
  // returns an outcome, dropped.
  return stroke ? sim::pressKey(world.world(), *stroke) : sim::KeyPressOutcome::dropped;
}

std::vector<std::string> PreferencesWindowTest::alertsOnScreen() {
  std::vector<std::string> messages;
  for (const auto& shown : sim::shownAlerts(world.world())) {
    messages.push_back(shown.alert->messageText());
  }
  return messages;
}

void PreferencesWindowTest::answerAlert() {
  ASSERT_TRUE(sim::pressAlertButton(world.world()));
}

std::vector<std::pair<int, int>> PreferencesWindowTest::hotKeys() {
  std::vector<std::pair<int, int>> held;
  const nlohmann::json state = sim::worldState(world.world());
  for (const auto& hotKey : state["hotkeys"]) {
    // Key code first, then modifier mask.
    held.emplace_back(hotKey["keyCode"], hotKey["modifiers"]);
  }
  return held;
}
