/*
 * Gathers the titles of the app's windows on screen from the window server's list, keeping those
 * that pass a caller's test. The public functions differ only in that test.
 */
#include "platform/sim/app_windows.h"

#include "platform/sim/displays.h"
#include "platform/sim/window_server.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {
namespace {

template <class Predicate>
std::vector<std::string> appWindowTitles(World& world, Predicate listed) {
  std::vector<std::string> titles;
  for (const ServerWindow* window : world.displays().windowServer().windows()) {
    // The test for `appWindow` comes first because `listed` gets it dereferenced; a server window
    // without one is skipped.
    if (window->appWindow && window->orderedIn && listed(*window->appWindow)) {
      titles.push_back(window->name);
    }
  }
  return titles;
}

}  // namespace

std::vector<std::string> windowsMenuTitles(World& world) {
  return appWindowTitles(
      world, [](const NSWindow& window) { return !window.isExcludedFromWindowsMenu(); });
}

std::vector<std::string> restorableWindowTitles(World& world) {
  return appWindowTitles(world, [](const NSWindow& window) { return window.isRestorable(); });
}

}  // namespace sim
