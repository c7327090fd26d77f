/*
 * Compares the caption that switchNames() gives for each switch tag with the label on that
 * switch's row in the popover, which a left click on the status item opens first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/sim/popover_switches.h"
#include "console/switch_names.h"
#include "platform/sim/shell_actions.h"
#include "platform/text_field.h"
#include "tests/support/app_world.h"

namespace {

using namespace mac;

// The text beside a view, on its row: what a person reads as its caption.
std::string captionBeside(const NSView& view) {
  const NSRect frame = view.frame();
  const double middle = frame.origin.y + frame.size.height / 2;
  for (const auto& sibling : view.superview()->subviews()) {
    const auto* label = dynamic_cast<const NSTextField*>(sibling.get());
    if (!label) continue;
    const NSRect labelFrame = label->frame();
    // Centres are compared because heights may differ: a switch 16 high at y 10 and a label 20
    // high at y 8 both centre on 18.
    if (std::abs(labelFrame.origin.y + labelFrame.size.height / 2 - middle) < 4) {
      return label->stringValue();
    }
  }
  return "";
}

TEST(ConsoleSwitchNames, CaptionsAreWhatThePopoverShowsBesideEachSwitch) {
  AppWorld world;
  world->launchApp();
  ASSERT_TRUE(sim::clickStatusItem(world.world(), sim::MouseButton::Left));
  for (const SwitchName& named : switchNames()) {
    std::string shown;
    world->act([&] {
      const auto view = popoverSwitch(world.world(), named.tag);
      if (view) shown = captionBeside(*view);
    });
    // A tag without a view leaves the text empty, which fails against a caption that isn't.
    EXPECT_EQ(shown, named.caption) << named.tag;
  }
}

}  // namespace
