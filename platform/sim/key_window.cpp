/*
 * Works out which responder gets a key press when windows, a popover and modal panels compete. The
 * routing is a stored function, run afresh for each press, so it follows whatever is on screen
 * then. Setting it again replaces it with an equal one.
 */
#include "platform/sim/key_window.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/model/popover_keyboard.h"
#include "platform/sim/alert.h"
#include "platform/sim/keyboard.h"
#include "platform/sim/open_panels.h"
#include "platform/sim/popover.h"
#include "platform/sim/world.h"
#include "platform/window.h"

using namespace mac;

namespace sim {

bool modalInFront(World& world) {
  const auto& alerts = shownAlerts(world);
  const bool sheet =
      std::ranges::any_of(alerts, [](const ShownAlert& alert) { return alert.sheet; });
  return sheet || openPanelOnScreen(world);
}

void routeKeyPressesToKeyWindow(World& world) {
  keyWindowResponder(world) = [&world]() -> std::shared_ptr<NSResponder> {
    // A null responder makes the press end as dropped.
    if (modalInFront(world)) return nullptr;
    // A popover the user clicked in has the keyboard, as its window is key on a Mac.
    if (NSPopover* popover = appPopover(world)) {
      if (auto keys = model::popoverKeyResponder(*popover)) return keys;
    }
    return NSApplication::sharedApplication()->keyWindow();
  };
}

}  // namespace sim
