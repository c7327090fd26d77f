/*
 * Keeps the default notification center in the host's state, so it lasts as long as the host.
 */
#include "platform/notification_center.h"

#include "platform/desktop/host.h"
#include "platform/model/notification_center.h"

using namespace mac;

std::shared_ptr<NSNotificationCenter> NSNotificationCenter::defaultCenter() {
  return desktop::Host::current().state<model::DefaultNotificationCenter>().center;
}
