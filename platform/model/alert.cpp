#include "platform/alert.h"

// The alert's texts and buttons; how it is shown and answered is the host's (runModal,
// beginSheetModalForWindow).

namespace mac {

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

}  // namespace mac
