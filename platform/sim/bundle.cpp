#include "platform/sim/bundle.h"

#include "platform/bundle.h"
#include "platform/sim/world.h"

using namespace mac;

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
  return std::make_shared<NSBundle>(sim::World::current().bundlePath());
}

std::string sim::appProcessName(const std::string& bundlePath) {
  auto name = NSBundle(bundlePath).objectForInfoDictionaryKey("CFBundleName");
  return name && name->asString() ? *name->asString() : std::string();
}
