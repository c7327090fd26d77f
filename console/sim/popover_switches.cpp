/*
 * Finds the popover's switches by tag and reads their state through the controller that is the
 * popover's content. Every query starts at loadedPopoverContent(), so all of them have nothing to
 * tell until the view has loaded. One table of tags and outlets serves both the lookup and the
 * state, which keeps the two in step.
 */
#include "console/sim/popover_switches.h"

#include <string>

#include "common/settings_keys.h"
#include "console/presentation_state.h"
#include "controls/c_toggle_button.h"
#include "platform/sim/popover.h"
#include "platform/sim/world.h"
#include "presentation/view_controller.h"

using namespace mac;

namespace {

struct SwitchOutlet {
  std::int64_t tag;
  std::weak_ptr<CToggleButton> ViewController::*outlet;
};
// Each row holds a pointer to a member, not a button, so the table can be constant and is applied
// to whichever controller is found. A new switch needs a row here to be found and to be told.
constexpr SwitchOutlet kSwitchOutlets[] = {
    {kTagPresentationMode, &ViewController::toggleButtonPresentationMode},
    {kTagHideDesktopIcons, &ViewController::toggleButtonHideDesktopIcons},
    {kTagDoNotDisturb, &ViewController::toggleButtonDisableNotifications},
    {kTagHideActiveApps, &ViewController::toggleButtonHideActiveApps},
    {kTagTurnOffSpeaker, &ViewController::toggleButtonTurnOffSpeaker},
    {kTagChangeWallpaper, &ViewController::toggleButtonChangeWallpaper},
    {kTagKeepDisplayAwake, &ViewController::toggleButtonKeepDisplayAwake},
};

// The popover's content (the presentation controller) once its view has loaded. Found through
// the popover rather than the app's global, so that looking never makes the controller.
std::shared_ptr<ViewController> loadedPopoverContent(sim::World& world) {
  NSPopover* popover = sim::appPopover(world);
  if (!popover) return nullptr;
  // The cast gives null when the content is some other controller, or none.
  auto controller = std::dynamic_pointer_cast<ViewController>(popover->contentViewController());
  return controller && controller->isViewLoaded() ? controller : nullptr;
}

}  // namespace

std::shared_ptr<NSView> popoverSwitch(sim::World& world, std::int64_t tag) {
  auto controller = loadedPopoverContent(world);
  if (!controller) return nullptr;
  for (const auto& [switchTag, outlet] : kSwitchOutlets) {
    if (switchTag == tag) return ((*controller).*outlet).lock();
  }
  return nullptr;
}

nlohmann::json presentationState(sim::World& world) {
  // The temporary shared pointer lives until the call ends, which keeps the controller alive while
  // its plain pointer is in use.
  return presentationStateOf(loadedPopoverContent(world).get());
}

nlohmann::json switchesState(sim::World& world) {
  auto controller = loadedPopoverContent(world);
  if (!controller) return nullptr;
  nlohmann::json switches = nlohmann::json::object();
  for (const auto& [tag, outlet] : kSwitchOutlets) {
    auto button = ((*controller).*outlet).lock();
    // A button that no longer exists gives null, which differs from false for one that is off.
    switches[std::to_string(tag)] = button ? nlohmann::json(button->isOn()) : nlohmann::json();
  }
  return switches;
}
