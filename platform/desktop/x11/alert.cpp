#include "platform/alert.h"

#include "platform/desktop/host.h"
#include "platform/desktop/x11/choice_window.h"
#include "platform/model/main_thread_check.h"

using namespace mac;

// A dialog window with the message and the buttons; the main loop runs inside the call until
// one is pressed.
namespace {

NSModalResponse runAlert(const NSAlert& alert, NSWindow* sheetParent) {
  auto titles = alert.buttons().empty() ? std::vector<std::string>{"OK"} : alert.buttons();
  auto chosen = desktop::runChoiceWindow(desktop::ChoiceLayout::Alert, alert.messageText(), titles,
                                         {}, sheetParent);
  return NSAlertFirstButtonReturn + static_cast<NSModalResponse>(chosen.value_or(0));
}

}  // namespace

NSModalResponse NSAlert::runModal() {
  model::checkMainThread("-[NSAlert runModal]");
  return runAlert(*this, nullptr);
}

// The sheet is the same dialog, modal for its window, shown once the caller has returned.
void NSAlert::beginSheetModalForWindow(const std::shared_ptr<NSWindow>& window,
                                       std::function<void(NSModalResponse)> completionHandler) {
  model::checkMainThread("-[NSAlert beginSheetModalForWindow:completionHandler:]");
  auto alert = std::static_pointer_cast<NSAlert>(self_ptr(this));
  desktop::post(desktop::Host::current().loop(), [alert, window, completionHandler] {
    const NSModalResponse response = runAlert(*alert, window.get());
    if (completionHandler) completionHandler(response);
  });
}
