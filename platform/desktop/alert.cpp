#include "platform/alert.h"

#include "platform/desktop/choice_window.h"
#include "platform/desktop/host.h"
#include "platform/model/main_thread_check.h"

using namespace mac;

// A dialog window with the message and the buttons; the main loop runs inside the call until
// one is pressed.
NSModalResponse NSAlert::runModal() {
  model::checkMainThread("-[NSAlert runModal]");
  auto titles = buttons().empty() ? std::vector<std::string>{"OK"} : buttons();
  auto chosen = desktop::runChoiceWindow(desktop::ChoiceLayout::Alert, messageText(), titles, {});
  return NSAlertFirstButtonReturn + static_cast<NSModalResponse>(chosen.value_or(0));
}

// The sheet is the same dialog, shown once the caller has returned.
void NSAlert::beginSheetModalForWindow(const std::shared_ptr<NSWindow>&,
                                       std::function<void(NSModalResponse)> completionHandler) {
  model::checkMainThread("-[NSAlert beginSheetModalForWindow:completionHandler:]");
  auto alert = std::static_pointer_cast<NSAlert>(self_ptr(this));
  x11::post(desktop::Host::current().loop(), [alert, completionHandler] {
    const NSModalResponse response = alert->runModal();
    if (completionHandler) completionHandler(response);
  });
}
