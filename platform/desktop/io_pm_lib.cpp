#include "platform/io_pm_lib.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/desktop/desktop_errors.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/display_sleep.h"
#include "platform/desktop/display_sleep_hold.h"
#include "platform/desktop/host.h"
#include "platform/desktop/services/screen_saver.h"

using namespace mac;

// An assertion that prevents idle display sleep becomes an inhibition of the desktop's screen
// saver service where one answers on the session bus, else a share of the display part's hold
// on its server's own screen saver (display_sleep_hold.h). The service drops an inhibition when
// its connection closes.

namespace {

using desktop::services::ScreenSaverInhibition;

constexpr const char* kServiceName = "org.freedesktop.ScreenSaver";

// One assertion: an inhibition of the service, or (none) a share of the display's hold.
struct HeldAssertion {
  std::string name;
  std::unique_ptr<ScreenSaverInhibition> inhibition;
};

struct DisplaySleepAssertions {
  std::map<IOPMAssertionID, HeldAssertion> held;
  IOPMAssertionID nextID = 1;
  // The display server's screen saver, held off while any assertion relies on it.
  std::optional<desktop::DisplaySleepHold> displayHold;
  int displayHolders = 0;

  ~DisplaySleepAssertions() {
    if (displayHolders > 0) displayHold->release();
  }
};

DisplaySleepAssertions& assertions() {
  return desktop::Host::current().state<DisplaySleepAssertions>();
}

}  // namespace

IOReturn mac::IOPMAssertionCreateWithName(const std::string& assertionType,
                                          IOPMAssertionLevel assertionLevel,
                                          const std::string& assertionName,
                                          IOPMAssertionID* assertionID) {
  if (!assertionID || assertionType != kIOPMAssertionTypePreventUserIdleDisplaySleep ||
      assertionLevel != kIOPMAssertionLevelOn) {
    return kIOReturnBadArgument;
  }
  DisplaySleepAssertions& state = assertions();
  auto inhibited = ScreenSaverInhibition::inhibit(
      desktop::DesktopServices::current().appNames().name, assertionName);
  if (inhibited.ok()) {
    *assertionID = state.nextID++;
    state.held.emplace(*assertionID, HeldAssertion{assertionName, std::move(inhibited).value()});
    return kIOReturnSuccess;
  }
  if (inhibited.error().kind != desktop::services::ErrorKind::unavailable) {
    desktop::reportDesktopError(inhibited.error());
  }
  if (!state.displayHold) return kIOReturnError;
  if (state.displayHolders == 0) state.displayHold->hold();
  ++state.displayHolders;
  *assertionID = state.nextID++;
  state.held.emplace(*assertionID, HeldAssertion{assertionName, nullptr});
  return kIOReturnSuccess;
}

IOReturn mac::IOPMAssertionRelease(IOPMAssertionID assertionID) {
  DisplaySleepAssertions& state = assertions();
  auto found = state.held.find(assertionID);
  if (found == state.held.end()) return kIOReturnBadArgument;
  std::unique_ptr<ScreenSaverInhibition> inhibition = std::move(found->second.inhibition);
  state.held.erase(found);
  if (inhibition) {
    auto lifted = inhibition->lift();
    if (!lifted.ok()) desktop::reportDesktopError(lifted.error());
    return kIOReturnSuccess;
  }
  if (--state.displayHolders == 0) state.displayHold->release();
  return kIOReturnSuccess;
}

void desktop::setDisplaySleepHold(DisplaySleepHold hold) {
  assertions().displayHold = std::move(hold);
}

nlohmann::json desktop::displaySleepState() {
  DisplaySleepAssertions& state = assertions();
  nlohmann::json heldBy = nullptr;
  if (state.displayHolders > 0) {
    heldBy = state.displayHold->name;
  } else if (!state.held.empty()) {
    heldBy = kServiceName;
  }
  nlohmann::json held = nlohmann::json::array();
  for (const auto& [id, assertion] : state.held) {
    held.push_back({{"id", id},
                    {"type", kIOPMAssertionTypePreventUserIdleDisplaySleep},
                    {"name", assertion.name}});
  }
  return {{"assertions", held}, {"heldBy", heldBy}};
}
