#include "platform/notification_center.h"

#include "platform/desktop/host.h"

using namespace mac;

namespace {
struct DefaultCenterState {
  std::shared_ptr<NSNotificationCenter> center = std::make_shared<NSNotificationCenter>();
};
}  // namespace

std::shared_ptr<NSNotificationCenter> NSNotificationCenter::defaultCenter() {
  return desktop::Host::current().state<DefaultCenterState>().center;
}
