/*
 * Builds a simulated world for a test, brings the app up in it and runs view controller operations
 * through the world's act. launchWith must come first, because it creates the world the other
 * helpers use.
 */
#include "tests/support/presentation_world.h"

#include "common/globals.h"
#include "platform/foundation/defaults_store.h"
#include "presentation/view_controller.h"

using namespace mac;

void PresentationWorldTest::launchWith(nlohmann::json description,
                                       const Value::Dictionary& settings) {
  world_ = std::make_unique<AppWorld>(std::move(description));
  for (const auto& [key, value] : settings) world().defaults().set(key, value);
  world().launchApp();
  // view() is called for the loading it causes; its result is not needed.
  world().act([] { mainViewController()->view(); });
  world().takeOutput();
}

void PresentationWorldTest::onController(void (ViewController::*operation)()) {
  world().act([&] { (*mainViewController().*operation)(); });
}
