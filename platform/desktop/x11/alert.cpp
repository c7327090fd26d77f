#include "platform/alert.h"

#include "platform/desktop/host.h"
#include "platform/desktop/x11/choice_window.h"
#include "platform/model/main_thread_check.h"

using namespace mac;

// A dialog window with the message and the buttons.
namespace {

std::vector<std::string> buttonTitles(const NSAlert& alert) {
  return alert.buttons().empty() ? std::vector<std::string>{"OK"} : alert.buttons();
}

NSModalResponse responseFor(std::size_t chosen) {
  return NSAlertFirstButtonReturn + static_cast<NSModalResponse>(chosen);
}

}  // namespace

// The main loop runs inside the call until a button is pressed.
NSModalResponse NSAlert::runModal() {
  model::checkMainThread("-[NSAlert runModal]");
  auto chosen = desktop::runChoiceWindow(desktop::ChoiceLayout::Alert, messageText(),
                                         buttonTitles(*this), {});
  return responseFor(chosen.value_or(0));
}

// The sheet hangs from its window, which it keeps from the user, and holds up nothing else.
void NSAlert::beginSheetModalForWindow(const std::shared_ptr<NSWindow>& window,
                                       std::function<void(NSModalResponse)> completionHandler) {
  model::checkMainThread("-[NSAlert beginSheetModalForWindow:completionHandler:]");
  auto alert = std::static_pointer_cast<NSAlert>(self_ptr(this));
  desktop::showSheet(messageText(), buttonTitles(*this), window,
                     [alert, completionHandler](std::size_t chosen) {
                       if (completionHandler) completionHandler(responseFor(chosen));
                     });
}
