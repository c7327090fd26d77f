/*
 * Answers the app's questions about displays and the login session from the current world's
 * simulated displays, keeping no state here.
 */
#include "platform/cg_display.h"

#include "platform/sim/displays.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {
sim::Displays& displays() {
  return sim::World::current().displays();
}
}  // namespace

CGError mac::CGGetOnlineDisplayList(std::uint32_t maxDisplays, CGDirectDisplayID* onlineDisplays,
                                    std::uint32_t* displayCount) {
  if (!displayCount) return kCGErrorIllegalArgument;
  const auto& screens = displays().windowServer().screens();
  std::uint32_t count = 0;
  for (const auto& screen : screens) {
    // Without a list the count covers every screen and maxDisplays is ignored. With three screens
    // and maxDisplays 2, a list gets two ids and count 2, a null list gives 3.
    if (onlineDisplays) {
      if (count == maxDisplays) break;
      onlineDisplays[count] = screen->displayID();
    }
    ++count;
  }
  *displayCount = count;
  return kCGErrorSuccess;
}

CGDirectDisplayID mac::CGDisplayMirrorsDisplay(CGDirectDisplayID display) {
  return displays().mirrorMaster(display);
}

std::optional<Value> mac::CGSessionCopyCurrentDictionary() {
  return Value(Value::Dictionary{{kCGSessionScreenIsShared, Value(displays().screenShared())},
                                 {"kCGSessionOnConsoleKey", Value(true)}});
}
