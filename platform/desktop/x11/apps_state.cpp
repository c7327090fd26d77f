/*
 * Turns the running applications on a display into a JSON array, with null as the name of an
 * application that has none.
 */
#include "platform/desktop/x11/apps_state.h"

#include "platform/desktop/x11/running_applications.h"

namespace desktop {

nlohmann::json appsState(x11::Connection& connection) {
  nlohmann::json apps = nlohmann::json::array();
  for (const auto& application : runningApplications(connection)) {
    auto name = application->localizedName();
    nlohmann::json app = {{"name", name ? nlohmann::json(*name) : nlohmann::json(nullptr)},
                          {"policy", static_cast<long>(application->activationPolicy())},
                          {"hidden", application->isHidden()}};
    // The windows the window manager refused to minimise.
    auto stayed = windowsLeftOnScreen(*application);
    // The key is left out when no window stayed, so its absence means the same as an empty list.
    if (!stayed.empty()) app["windowsLeftOnScreen"] = stayed;
    apps.push_back(std::move(app));
  }
  return apps;
}

}  // namespace desktop
