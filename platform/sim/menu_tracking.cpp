/*
 * Runs a menu as a nested wait on the main thread. trackMenu records the menu in the process's
 * state and serves the main thread until that record is cleared. closeMenuOnScreen stores the
 * user's choice and clears the record, which lets trackMenu go on to the delegate and the action.
 */
#include "platform/sim/menu_tracking.h"

#include <utility>

#include "platform/sim/application.h"
#include "platform/sim/main_thread.h"
#include "platform/sim/process.h"
#include "platform/sim/virtual_clock.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {
namespace {

struct MenuTrackingState {
  std::shared_ptr<NSMenu> onScreen;
  std::shared_ptr<NSMenuItem> chosen;
};

}  // namespace

void trackMenu(const std::shared_ptr<NSMenu>& menu) {
  auto& world = World::current();
  auto& state = world.process().state<MenuTrackingState>();
  if (state.onScreen) return;  // one menu at a time
  state.onScreen = menu;
  state.chosen = nullptr;
  // Tracking a menu is modal: the main thread serves the user's actions until it closes, in
  // the run loop's tracking mode, where timers wait.
  {
    VirtualClock::ModeScope tracking(world.clock(), VirtualClock::Mode::eventTracking);
    world.mainThread().serveUntil(
        [&] { return !state.onScreen || world.process().terminationRequested(); });
  }
  // A termination request ends the wait with the menu still recorded, so it is cleared here too.
  state.onScreen = nullptr;
  // Taken out of the shared state before the delegate runs, as a menu opened from menuDidClose
  // would reset it.
  auto chosen = std::exchange(state.chosen, nullptr);

  auto delegateObject = menu->delegate();
  if (auto* delegate = dynamic_cast<NSMenuDelegate*>(delegateObject.get())) {
    delegate->menuDidClose(menu);
  }
  if (!chosen) return;
  handleEvent(std::make_shared<NSEvent>(NSEventType::LeftMouseUp), [&] {
    NSApplication::sharedApplication()->sendAction(chosen->action(), chosen->target(), chosen);
  });
}

std::shared_ptr<NSMenu> menuOnScreen(World& world) {
  if (!world.appRunning()) return nullptr;
  // Asking must not create the state, so a process that never tracked a menu gives nullptr.
  auto* state = world.process().existingState<MenuTrackingState>();
  return state ? state->onScreen : nullptr;
}

bool closeMenuOnScreen(World& world, const std::shared_ptr<NSMenuItem>& item) {
  if (!menuOnScreen(world)) return false;
  world.act([&world, &item] {
    auto& state = world.process().state<MenuTrackingState>();
    state.chosen = item;
    state.onScreen = nullptr;
  });
  return true;
}

}  // namespace sim
