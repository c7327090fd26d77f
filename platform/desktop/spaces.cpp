#include "platform/spaces.h"

using namespace mac;

CGSConnectionID mac::CGSMainConnectionID() {
  return 1;
}

// The desktop's wallpaper is the same on every workspace: for desktop pictures there is one
// space.
CGSSpaceID mac::CGSGetActiveSpace(CGSConnectionID) {
  return 1;
}
