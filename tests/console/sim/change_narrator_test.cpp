/*
 * Checks the phrases the narrator gives for changes in a simulated world. Each call to
 * changesSinceTold covers only what happened since the call before, so the order of acts, waits
 * and calls decides what each list holds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/sim/change_narrator.h"
#include "platform/sim/application_list.h"
#include "platform/sim/audio_hardware.h"
#include "platform/sim/virtual_clock.h"
#include "tests/support/app_world.h"

// The console's words for what changed, in the order the simulated Mac did it.

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ConsoleNarrator, TellsOtherAppsEventsInTheOrderTheyHappenedWithTheTimeWhereItMoved) {
  AppWorld world;
  ChangeNarrator narrator(world.world());
  EXPECT_THAT(narrator.changesSinceTold(), IsEmpty());

  world->act([&] {
    world->apps().launch("Pages", mac::NSApplicationActivationPolicy::Regular);
    world->apps().hide("Safari");
    world->apps().quit("Mail");
    // Due 1.5 s ahead, so it does not fire within this act. It runs during wait(2), and its line
    // follows one that tells the time.
    world->clock().schedule(1.5, [&] { world->apps().quit("Pages"); });
  });
  EXPECT_THAT(narrator.changesSinceTold(),
              ElementsAre("Pages launched", "Safari hidden", "Mail quit"));
  world->wait(2);
  EXPECT_THAT(narrator.changesSinceTold(), ElementsAre("1.5 s later, at 1.5 s", "Pages quit"));
  world->wait(1);
  EXPECT_THAT(narrator.changesSinceTold(), IsEmpty());
}

TEST(ConsoleNarrator, TellsEachPartOnceInTheOrderItFirstChanged) {
  AppWorld world;
  ChangeNarrator narrator(world.world());
  world->act([&] {
    world->audio().setInputVolume(20);
    world->apps().launch(std::nullopt, mac::NSApplicationActivationPolicy::Regular);
    world->audio().setInputVolume(30);
  });
  // Volume 20 then 30 gives one line, placed where it first changed but holding the last value.
  EXPECT_THAT(narrator.changesSinceTold(),
              ElementsAre("microphone input volume: 30", "an app without a name launched"));
}

}  // namespace
