/*
 * Describes the app's cover windows as a JSON array, one object per window, in the order the
 * window server lists them. Nothing is kept between calls: each call walks the server's windows
 * afresh.
 */
#include "console/sim/cover_windows.h"

#include "console/cover_window_parts.h"

#include "platform/foundation/json_value.h"
#include "platform/image.h"
#include "platform/sim/cg_image.h"
#include "platform/sim/displays.h"
#include "platform/sim/window_server.h"
#include "platform/sim/world.h"
#include "platform/window.h"
#include "platform/window_list.h"

using namespace mac;

nlohmann::json coverWindowsState(sim::World& world) {
  const sim::WindowServer& windowServer = world.displays().windowServer();
  nlohmann::json covers = nlohmann::json::array();
  for (const sim::ServerWindow* window : windowServer.windows()) {
    // The pointer test has to come first, since isCoverWindow() gets the window by reference.
    if (!window->appWindow || !isCoverWindow(*window->appWindow)) continue;
    // One index serves both "screen" and "display"; a frame that belongs to no screen gives null
    // for both.
    auto screen = windowServer.screenIndexOf(window->frame);
    auto image = sim::imageShownBy(*window->appWindow);
    // A window without an image, or an image without a CGImage, leaves this empty and
    // "pictureFile" null.
    auto shown = image && image->cgImage() ? image->cgImage()->host->picture : std::nullopt;
    covers.push_back({
        {"window", window->number},
        {"screen", screen ? nlohmann::json(*screen) : nlohmann::json()},
        {"display",
         screen ? nlohmann::json(windowServer.screens()[*screen]->displayID()) : nlohmann::json()},
        {"frame", model::rectJson(window->frame)},
        {"level", window->level},
        {"picture", coverPictureSize(*window->appWindow)},
        {"pictureFile", shown ? nlohmann::json(*shown) : nlohmann::json()},
        {"onScreen", windowServer.isOnScreen(*window)},
    });
  }
  return covers;
}
