/*
 * Checks that a stored boolean true turns an effect switch on once the view is loaded, while
 * stored text leaves it off.
 */
#include <gtest/gtest.h>

#include "app/globals.h"
#include "controls/c_toggle_button.h"
#include "platform/user_defaults.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

namespace {

bool switchOn(std::weak_ptr<CToggleButton> ViewController::*outlet) {
  return (*mainViewController().*outlet).lock()->isOn();
}

TEST(PresentationController, RestoresTheEffectSwitchesFromTheDefaults) {
  AppWorld world;
  world->defaults().set("kUserdefaultsToggleDnd", Value(true));
  world->defaults().set("kUserdefaultsToggleSpeakerOff", Value("yes"));
  world->launchApp();
  world->act([] { mainViewController()->view(); });
  // Each starts as the opposite of its expected value, so a read that never happened fails the
  // test.
  bool dnd = false, speaker = true;
  world->act([&] {
    dnd = switchOn(&ViewController::toggleButtonDisableNotifications);
    speaker = switchOn(&ViewController::toggleButtonTurnOffSpeaker);
  });
  EXPECT_TRUE(dnd);
  EXPECT_FALSE(speaker);
}

}  // namespace
