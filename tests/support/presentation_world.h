#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/sim/world.h"
#include "platform/value.h"
#include "tests/support/app_world.h"
#include "tests/support/bundle_resources.h"

class ViewController;

// The app on a fresh simulated Mac with some switches stored, its popover's view loaded: where
// the presentation's effects on the screens (cover, wallpaper) are watched.
class PresentationWorldTest : public ::testing::Test {
 protected:
  // Stores `settings`, launches the app and loads the popover's view; the launch's output is
  // dropped.
  void launchWith(nlohmann::json description, const mac::Value::Dictionary& settings);

  sim::World& world() { return world_->world(); }
  void relaunch() { world_->relaunch(); }
  void onController(void (ViewController::*operation)());

 private:
  std::unique_ptr<AppWorld> world_;
};
