/*
 * Drives the popover with simulated clicks and key presses and checks which switch has the focus
 * ring, which switches are on and whether the popover stays open. Every test starts from a
 * launched app whose popover has not been clicked, so a test that wants keys delivered must click
 * first. The helpers read the app's state inside `act` and copy the result out. Focus is compared
 * as an index into `kSwitches`, so the order of that list is part of what the tests expect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "console/sim/cover_windows.h"
#include "controls/c_toggle_button.h"
#include "platform/foundation/defaults_store.h"
#include "platform/model/popover_keyboard.h"
#include "platform/sim/keyboard.h"
#include "platform/sim/mouse.h"
#include "platform/sim/popover.h"
#include "platform/sim/screen_layout.h"
#include "platform/sim/screen_drawing.h"
#include "platform/sim/shell_actions.h"
#include "presentation/view_controller.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

using testing::ElementsAre;

// The popover's switches, master first, as the popover shows them top to bottom.
const std::vector<std::weak_ptr<CToggleButton> ViewController::*> kSwitches = {
    &ViewController::toggleButtonPresentationMode,
    &ViewController::toggleButtonHideDesktopIcons,
    &ViewController::toggleButtonDisableNotifications,
    &ViewController::toggleButtonHideActiveApps,
    &ViewController::toggleButtonTurnOffSpeaker,
    &ViewController::toggleButtonChangeWallpaper,
    &ViewController::toggleButtonKeepDisplayAwake};

// The app launched, its first popover shown; the user has not touched it yet.
class PopoverKeyboard : public testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so this launch happens once per test and no
  // focus or switch state carries over.
  PopoverKeyboard() {
    world->launchApp();
    world->wait(0.5);
  }

  std::shared_ptr<NSView> content() {
    std::shared_ptr<NSView> view;
    world->act([&] { view = mainViewController()->view(); });
    return view;
  }
  // A click on the popover's background, away from its switches.
  void clickInPopover() { sim::clickView(world.world(), content()); }

  // The outcome says where the key went, such as to the key window or nowhere. It is taken before
  // the wait, so the wait affects only what later checks see.
  sim::KeyPressOutcome press(const std::string& combo) {
    std::string error;
    auto stroke = sim::parseKeyStroke(combo, error);
    EXPECT_TRUE(stroke) << error;
    auto outcome = sim::pressKey(world.world(), *stroke);
    world->wait(0.5);  // the switches' animations end
    return outcome;
  }

  // Which switch has the focus ring: its index in kSwitches, −1 for none.
  int focusedSwitch() {
    int index = -1;
    world->act([&] {
      auto focused = model::popoverFocusedView(*sim::appPopover(world.world()));
      for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        // The outlets are weak pointers and lock to null once their view is gone. Without the test
        // of `focused`, such an outlet would equal a null focus and give an index where −1 is due.
        if (focused && (*mainViewController().*kSwitches[i]).lock() == focused) index = int(i);
      }
    });
    return index;
  }

  // The result follows the order of `kSwitches`, so element 0 is the master switch.
  std::vector<bool> switchStates() {
    std::vector<bool> states;
    world->act([&] {
      for (auto outlet : kSwitches)
        states.push_back((*mainViewController().*outlet).lock()->isOn());
    });
    return states;
  }

  AppWorld world;
};

TEST_F(PopoverKeyboard, TabMovesBetweenTheSwitchesInOrderAndWrapsAround) {
  clickInPopover();
  const struct {
    const char* key;
    int focused;
  } steps[] = {{"tab", 0}, {"tab", 1}, {"shift+tab", 0}, {"shift+tab", 6}, {"tab", 0},
               {"tab", 1}, {"tab", 2}, {"tab", 3},       {"tab", 4},       {"tab", 5},
               {"tab", 6}, {"tab", 0}, {"ctrl+tab", 0}};
  // From switch 0, shift+tab wraps to 6 and the next tab wraps back to 0. The last step shows that
  // ctrl+tab reaches the window but leaves the focus on 0.
  for (const auto& step : steps) {
    EXPECT_EQ(press(step.key), sim::KeyPressOutcome::keyWindow) << step.key;
    EXPECT_EQ(focusedSwitch(), step.focused) << "after " << step.key;
  }
  // Moving the focus must not flip a switch.
  EXPECT_THAT(switchStates(), ElementsAre(false, false, false, false, false, false, false));
}

TEST_F(PopoverKeyboard, ShiftTabFromNoSwitchStartsAtTheLast) {
  clickInPopover();
  press("shift+tab");
  EXPECT_EQ(focusedSwitch(), 6);
}

TEST_F(PopoverKeyboard, SpaceFlipsTheFocusedSwitchAsAClickDoes) {
  clickInPopover();
  press("space");  // no switch has the focus yet
  EXPECT_THAT(switchStates(), ElementsAre(false, false, false, false, false, false, false));

  // A click on the master switch turns presentation mode on and gives the popover the keyboard.
  std::shared_ptr<NSView> master;
  world->act([&] { master = mainViewController()->toggleButtonPresentationMode.lock(); });
  sim::clickView(world.world(), master);
  world->wait(0.5);
  // The click on the master switch does not give it the focus ring: the first tab lands on 0 and
  // the second on 1, so space flips the second switch.
  press("tab");
  press("tab");
  press("space");
  EXPECT_THAT(switchStates(), ElementsAre(true, true, false, false, false, false, false));
  // The click's effect: the icons are covered, and the choice is stored.
  EXPECT_FALSE(coverWindowsState(world.world()).empty());
  EXPECT_EQ(world->defaults().get("kUserdefaultsToggleDesktopIcons"), Value(true));
  EXPECT_EQ(focusedSwitch(), 1);

  // Were cmd+space a flip too, the two presses would cancel out and the second switch would still
  // be on.
  press("cmd+space");  // a shortcut, not a flip
  press("space");
  EXPECT_THAT(switchStates(), ElementsAre(true, false, false, false, false, false, false));
  EXPECT_TRUE(coverWindowsState(world.world()).empty());
}

// The popover is on screen but has not been clicked, so even escape is dropped and cannot close
// it.
TEST_F(PopoverKeyboard, KeysReachThePopoverOnlyAfterAClickInIt) {
  EXPECT_EQ(press("tab"), sim::KeyPressOutcome::dropped);
  EXPECT_EQ(focusedSwitch(), -1);
  EXPECT_EQ(press("escape"), sim::KeyPressOutcome::dropped);
  EXPECT_TRUE(sim::popoverShown(world.world()));
}

TEST_F(PopoverKeyboard, EscapeClosesItAndTheFocusGoesWithIt) {
  clickInPopover();
  press("tab");
  // Escape closes the popover only without a modifier, so shift+escape comes first, while there is
  // still a popover to leave open.
  press("shift+escape");
  EXPECT_TRUE(sim::popoverShown(world.world()));
  press("escape");
  EXPECT_FALSE(sim::popoverShown(world.world()));

  ASSERT_TRUE(sim::clickStatusItem(world.world(), sim::MouseButton::Left));
  ASSERT_TRUE(sim::popoverShown(world.world()));
  EXPECT_EQ(focusedSwitch(), -1);
  // It has the keyboard again only once clicked again.
  EXPECT_EQ(press("tab"), sim::KeyPressOutcome::dropped);
}

// The popover stays on screen when the preferences window opens, but it loses the focus ring, and
// tab and space no longer reach its switches.
TEST_F(PopoverKeyboard, AWindowThatBecomesKeyTakesTheKeyboard) {
  clickInPopover();
  press("tab");
  ASSERT_TRUE(sim::clickStatusItem(world.world(), sim::MouseButton::Right));
  ASSERT_TRUE(sim::chooseMenuItem(world.world(), "Preferences"));
  world->wait(0.5);
  ASSERT_TRUE(sim::popoverShown(world.world()));
  EXPECT_EQ(focusedSwitch(), -1);
  press("tab");
  press("space");
  EXPECT_EQ(focusedSwitch(), -1);
  EXPECT_THAT(switchStates(), ElementsAre(false, false, false, false, false, false, false));
}

// The focus ring shows in what the screen shows: blue just left of the focused switch only.
TEST_F(PopoverKeyboard, TheScreenShowsTheFocusRingAroundTheFocusedSwitch) {
  // Samples one pixel of the drawn screen, two points left of the switch and halfway up it, where
  // the ring would be.
  auto blueBeside = [&](int index) {
    std::optional<NSRect> place;
    world->act([&] {
      auto view = (*mainViewController().*kSwitches[std::size_t(index)]).lock();
      place = sim::globalRectOfView(world.world(), *view, view->bounds());
    });
    render::Surface pixels = sim::screenDrawing()->screenPixels(world.world(), 0, true);
    cairo_surface_t* screen = pixels.get();
    const double scale = 2;  // the default world's MacBook
    const double screenHeight = cairo_image_surface_get_height(screen) / scale;
    const int x = int((place->origin.x - 2) * scale);
    // Screen coordinates count up from the bottom and image rows count down from the top, so y is
    // flipped before scaling. On a screen 900 points high, a switch at y 100 with height 20 gives
    // (900 − 100 − 10) × 2 = row 1580.
    const int y = int((screenHeight - place->origin.y - place->size.height / 2) * scale);
    // The stride is in bytes, so the row is found through the byte pointer before the cast to
    // 32-bit pixels.
    const auto* row =
        cairo_image_surface_get_data(screen) + y * cairo_image_surface_get_stride(screen);
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    const int red = (pixel >> 16) & 0xff, blue = pixel & 0xff;
    // White and grey have equal red and blue, so the margin of 60 keeps a plain background from
    // passing as the ring.
    return blue > red + 60;
  };
  clickInPopover();
  // Shows that the spot is not blue before the ring is drawn; otherwise the check after tab would
  // prove nothing.
  EXPECT_FALSE(blueBeside(0));
  press("tab");
  EXPECT_TRUE(blueBeside(0));
  EXPECT_FALSE(blueBeside(1));
}

}  // namespace
