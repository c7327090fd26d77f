#include "platform/alert.h"

#include "platform/desktop/choice_window.h"
#include "platform/desktop/host.h"
#include "platform/model/main_thread_check.h"

using namespace mac;

struct NSAlert::State {
  std::string messageText;
  NSAlertStyle style = NSAlertStyle::Warning;
  std::vector<std::string> buttons;
};

NSAlert::NSAlert() : state_(std::make_unique<State>()) {}
NSAlert::~NSAlert() = default;

void NSAlert::setMessageText(std::string text) {
  state_->messageText = std::move(text);
}
const std::string& NSAlert::messageText() const {
  return state_->messageText;
}
void NSAlert::setAlertStyle(NSAlertStyle style) {
  state_->style = style;
}
NSAlertStyle NSAlert::alertStyle() const {
  return state_->style;
}
void NSAlert::addButtonWithTitle(std::string title) {
  state_->buttons.push_back(std::move(title));
}
const std::vector<std::string>& NSAlert::buttons() const {
  return state_->buttons;
}

// A dialog window with the message and the buttons; the main loop runs inside the call until
// one is pressed.
NSModalResponse NSAlert::runModal() {
  model::checkMainThread("-[NSAlert runModal]");
  auto buttons = state_->buttons.empty() ? std::vector<std::string>{"OK"} : state_->buttons;
  auto chosen =
      desktop::runChoiceWindow(desktop::ChoiceLayout::Alert, state_->messageText, buttons, {});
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
