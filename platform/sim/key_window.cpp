/*
 * Decides whether a sheet or the file panel blocks the app's windows, and installs the lookup the
 * keyboard uses to find the key window. The lookup runs anew at each press, so it follows changes
 * of key window.
 */
#include "platform/sim/key_window.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/sim/alert.h"
#include "platform/sim/keyboard.h"
#include "platform/sim/open_panels.h"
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
    if (modalInFront(world)) return nullptr;
    return NSApplication::sharedApplication()->keyWindow();
  };
}

}  // namespace sim
