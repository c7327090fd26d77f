/*
 * Passes the teardown on to the current simulated process's atExit.
 */
#include "platform/process.h"
#include "platform/sim/world.h"

using namespace mac;

void mac::atProcessExit(std::function<void()> teardown) {
  sim::World::current().process().atExit(std::move(teardown));
}
