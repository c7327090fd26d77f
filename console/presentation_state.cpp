/*
 * Takes "on" from the master toggle button, which counts as off once it is gone, and "reason" from
 * the controller's own presentationCause.
 */
#include "console/presentation_state.h"

#include "controls/c_toggle_button.h"
#include "presentation/view_controller.h"

nlohmann::json presentationStateOf(const ViewController* controller) {
  if (!controller || !controller->isViewLoaded()) return nullptr;
  auto master = controller->toggleButtonPresentationMode.lock();
  const auto& cause = controller->presentationCause;
  return {{"on", master && master->isOn()},
          {"reason", cause ? nlohmann::json(presentationCauseName(*cause)) : nlohmann::json()}};
}
