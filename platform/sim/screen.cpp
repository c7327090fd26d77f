/*
 * Returns a copy of the window server's list of screens, in the order kept there.
 */
#include "platform/screen.h"

#include "platform/sim/displays.h"
#include "platform/sim/world.h"

using namespace mac;

std::vector<std::shared_ptr<NSScreen>> NSScreen::screens() {
  const auto& attached = sim::World::current().displays().windowServer().screens();
  return {attached.begin(), attached.end()};
}
