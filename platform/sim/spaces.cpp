#include "platform/spaces.h"

#include "platform/sim/displays.h"
#include "platform/sim/world.h"

using namespace mac;

CGSConnectionID mac::CGSMainConnectionID() {
  return 1;
}

// The spaces are numbered from 1, in the order the user switches through them.
CGSSpaceID mac::CGSGetActiveSpace(CGSConnectionID) {
  return static_cast<CGSSpaceID>(sim::World::current().displays().windowServer().activeSpace()) + 1;
}
