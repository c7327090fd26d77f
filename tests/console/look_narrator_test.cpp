#include "console/look_narrator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// The desktop console's words for what changed between two looks at its state.

namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

json look(bool popoverShown, bool dnd, const json& panel, double time) {
  return {{"time", time},
          {"popover", {{"shown", popoverShown}, {"behavior", 1}}},
          {"switches", {{"22", dnd}}},
          {"dnd", dnd},
          {"openPanel", panel},
          {"keyWindow", popoverShown ? json("Preferences") : json()},
          {"apps", json::array({{{"name", time > 1 ? "Pages" : "Mail"}}})}};
}

TEST(LookNarrator, TellsWhatChangedSinceTheLastLookAndNothingElse) {
  LookNarrator narrator;
  const json panel = {{"message", "Please select an image"}, {"prompt", "Select"}, {"path", ""}};
  json typed = panel;
  typed["path"] = "/tmp/a.png";

  EXPECT_THAT(narrator.changesSince(look(false, false, nullptr, 0)), IsEmpty());
  EXPECT_TRUE(narrator.hasLooked());
  // The clock, the key window and the other apps change without a word.
  EXPECT_THAT(narrator.changesSince(look(true, true, panel, 2)),
              ElementsAre("popover opened", "switch 22 (Do Not Disturb) on",
                          "file panel: "
                          "Please select an image [Select]",
                          "Do Not Disturb on"));
  // What is typed into the panel is no news; the panel going is.
  EXPECT_THAT(narrator.changesSince(look(true, true, typed, 3)), IsEmpty());
  EXPECT_THAT(narrator.changesSince(look(false, true, nullptr, 4)),
              ElementsAre("popover closed", "file panel closed"));
  EXPECT_THAT(narrator.changesSince(look(false, true, nullptr, 5)), IsEmpty());
}

}  // namespace
