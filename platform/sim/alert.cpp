/*
 * Keeps the alerts on screen in per-process state, newest last, and shows NSAlert modally or as a
 * sheet through it. Showing an alert pushes an entry whose answer callback says what its button
 * does, and pressAlertButton removes the newest entry and runs that callback. A modal alert holds
 * its caller until answered, while the other two kinds return at once.
 */
#include "platform/sim/alert.h"

#include "platform/model/main_thread_check.h"
#include "platform/sim/main_thread.h"
#include "platform/sim/process.h"
#include "platform/sim/virtual_clock.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {
namespace {
struct AlertsState {
  std::vector<ShownAlert> shown;
};
const std::vector<ShownAlert> kNone;
}  // namespace

const std::vector<ShownAlert>& shownAlerts(World& world) {
  if (!world.appRunning()) return kNone;
  return world.process().state<AlertsState>().shown;
}

void showWindowAlert(World& world, const std::shared_ptr<NSAlert>& alert) {
  // The callback does nothing but must be present, because calling an empty std::function throws.
  world.process().state<AlertsState>().shown.push_back({alert, false, [] {}, false, {}});
}

bool pressAlertButton(World& world) {
  if (!world.appRunning()) return false;
  auto& shown = world.process().state<AlertsState>().shown;
  if (shown.empty()) return false;
  world.act([&shown] {
    // The entry is copied and removed before its callback runs, so an alert shown by the callback
    // is neither popped by mistake nor able to invalidate the entry in use.
    ShownAlert top = shown.back();
    shown.pop_back();
    top.answer();
  });
  return true;
}

}  // namespace sim

NSModalResponse NSAlert::runModal() {
  model::checkMainThread("-[NSAlert runModal]");
  auto& world = sim::World::current();
  bool answered = false;
  // Capturing the local by reference works because this frame stays alive until serveUntil sees
  // the flag set.
  world.process().state<sim::AlertsState>().shown.push_back(
      {self_ptr(this), false, [&answered] { answered = true; }, true, {}});
  sim::VirtualClock::ModeScope modal(world.clock(), sim::VirtualClock::Mode::modalPanel);
  world.mainThread().serveUntil([&answered] { return answered; });
  return NSAlertFirstButtonReturn;
}

void NSAlert::beginSheetModalForWindow(const std::shared_ptr<NSWindow>& window,
                                       std::function<void(NSModalResponse)> completionHandler) {
  model::checkMainThread("-[NSAlert beginSheetModalForWindow:completionHandler:]");
  auto& world = sim::World::current();
  world.process().state<sim::AlertsState>().shown.push_back({self_ptr(this), true,
                                                             [completionHandler] {
                                                               // Without a handler, pressing the button just closes
                                                               // the sheet.
                                                               if (completionHandler)
                                                                 completionHandler(
                                                                     NSAlertFirstButtonReturn);
                                                             },
                                                             false, window});
}
