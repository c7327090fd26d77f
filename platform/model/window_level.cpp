#include "platform/window_list.h"

using namespace mac;

// The levels are the same on every host: they only order windows.
CGWindowLevel mac::CGWindowLevelForKey(CGWindowLevelKey key) {
  switch (key) {
    case kCGMinimumWindowLevelKey:
      return kCGMinimumWindowLevel;
    case kCGDesktopWindowLevelKey:
      return kCGDesktopWindowLevel;
    case kCGBackstopMenuLevelKey:
      return kCGBackstopMenuLevel;
    case kCGNormalWindowLevelKey:
      return kCGNormalWindowLevel;
    case kCGDesktopIconWindowLevelKey:
      return kCGDesktopIconWindowLevel;
    default:
      return kCGBaseWindowLevel;
  }
}
