/*
 * Answers the CoreGraphics window list and window capture calls from the window server of the
 * current world. Each call looks the server up afresh, so a World must exist, or World::current()
 * aborts. The list call turns the server's windows into dictionaries, front to back, while the
 * capture call hands its work to WindowServer::capture.
 */
#include "platform/window_list.h"

#include "platform/sim/displays.h"
#include "platform/sim/window_server.h"
#include "platform/sim/world.h"

using namespace mac;

namespace {

sim::WindowServer& windowServer() {
  return sim::World::current().displays().windowServer();
}

// Window bounds as CoreGraphics gives them: from the top left of the main screen, y downwards.
Value boundsValue(NSRect frame) {
  // Frames count y upwards from the bottom, so Y is flipped against the first attached screen: at
  // height 900, a window at y 100 and 300 high gets 900 - 100 - 300 = 500.
  const auto& screens = windowServer().screens();
  const double mainHeight = screens.empty() ? 0 : screens.front()->frame().size.height;
  return Value(Value::Dictionary{
      {"X", Value(frame.origin.x)},
      {"Y", Value(mainHeight - frame.origin.y - frame.size.height)},
      {"Width", Value(frame.size.width)},
      {"Height", Value(frame.size.height)},
  });
}

}  // namespace

std::optional<Value::Array> mac::CGWindowListCopyWindowInfo(CGWindowListOption option, CGWindowID) {
  const sim::WindowServer& server = windowServer();
  // No value means the list cannot be had; an empty array means that no window matched.
  if (!server.windowListAvailable()) return std::nullopt;
  const bool onScreenOnly = option & kCGWindowListOptionOnScreenOnly;
  Value::Array list;
  for (const sim::ServerWindow* window : server.windowsFrontToBack()) {
    const bool onScreen = server.isOnScreen(*window);
    if (onScreenOnly && !onScreen) continue;
    Value::Dictionary info{
        {"kCGWindowNumber", Value(window->number)},
        {"kCGWindowLayer", Value(window->level)},
        {"kCGWindowBounds", boundsValue(window->frame)},
        {"kCGWindowOwnerName", Value(window->owner)},
        {"kCGWindowAlpha", Value(1.0)},
        {"kCGWindowIsOnscreen", Value(onScreen)},
    };
    // An untitled window has no name key at all, so callers must treat the key as optional.
    if (!window->name.empty()) info.emplace("kCGWindowName", Value(window->name));
    list.emplace_back(std::move(info));
  }
  return list;
}

CGImageRef mac::CGWindowListCreateImage(CGRect screenBounds, CGWindowListOption listOption,
                                        CGWindowID windowID, CGWindowImageOption imageOption) {
  if (!(listOption & kCGWindowListOptionIncludingWindow)) return nullptr;
  // The flag is turned round: nominal resolution means scale 1, its absence the screen's own
  // scale.
  return windowServer().capture(windowID, screenBounds,
                                !(imageOption & kCGWindowImageNominalResolution));
}
