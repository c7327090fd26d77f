#include "platform/io_pm_lib.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/desktop/desktop_errors.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/display_sleep.h"
#include "platform/desktop/display_sleep_record.h"
#include "platform/desktop/host.h"
#include "platform/desktop/services/screen_saver.h"
#include "platform/desktop/termination.h"
#include "platform/desktop/x11/screen_saver.h"

using namespace mac;

// An assertion that prevents idle display sleep becomes an inhibition of the desktop's screen
// saver service where one answers on the session bus, else a hold on the X server's own screen
// saver and DPMS. The service drops an inhibition when its connection closes, the server a
// suspension when its client goes; the X server's screen saver timeout and DPMS are settings of
// the whole server, which the release puts back and a record keeps for a process that ends
// without one.

namespace {

using desktop::services::ScreenSaverInhibition;

constexpr const char* kServiceName = "org.freedesktop.ScreenSaver";
constexpr const char* kXScreenSaver = "X screen saver";

// One assertion: an inhibition of the service, or (none) a share of the hold on the X server.
struct HeldAssertion {
  std::string name;
  std::unique_ptr<ScreenSaverInhibition> inhibition;
};

struct DisplaySleepAssertions {
  std::map<IOPMAssertionID, HeldAssertion> held;
  IOPMAssertionID nextID = 1;
  // The X server's screen saver, held off while any assertion relies on it.
  x11::Connection* connection = nullptr;
  std::optional<x11::ScreenSaverHold> xHold;
  int xHolders = 0;

  ~DisplaySleepAssertions() {
    if (xHold) letGoOfXServer();
  }

  // With the X server gone, the settings may still be on it: the record stays for the next
  // launch.
  void letGoOfXServer() {
    x11::releaseScreenSaver(*connection, *xHold);
    xHold.reset();
    if (!desktop::displayLost()) desktop::forgetScreenSaverHold();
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
  if (state.xHolders == 0) {
    state.connection = &desktop::Host::current().connection();
    x11::ScreenSaverHold hold = x11::currentScreenSaver(*state.connection);
    desktop::recordScreenSaverHold(*state.connection, hold);
    x11::holdOffScreenSaver(*state.connection, hold);
    state.xHold = hold;
  }
  ++state.xHolders;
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
  if (--state.xHolders == 0 && state.xHold) state.letGoOfXServer();
  return kIOReturnSuccess;
}

nlohmann::json desktop::displaySleepState() {
  DisplaySleepAssertions& state = assertions();
  nlohmann::json heldBy = nullptr;
  if (state.xHolders > 0) {
    heldBy = kXScreenSaver;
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
