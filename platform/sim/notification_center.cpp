/*
 * Keeps the default center in the current process's state, which is made on first use and ends
 * with it.
 */
#include "platform/model/notification_center.h"
#include "platform/notification_center.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

std::shared_ptr<NSNotificationCenter> NSNotificationCenter::defaultCenter() {
  return sim::World::current().process().state<model::DefaultNotificationCenter>().center;
}
