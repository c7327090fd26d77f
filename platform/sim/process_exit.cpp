#include "platform/process.h"
#include "platform/sim/world.h"

void atProcessExit(std::function<void()> teardown) {
  sim::World::current().process().atExit(std::move(teardown));
}
