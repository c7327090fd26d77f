#include "platform/button.h"

#include "platform/application.h"

namespace mac {

Id NSButton::initWithCoder(NSCoder& coder) {
  auto button = std::make_shared<NSButton>();
  if (!button->decodeView(coder)) return nullptr;
  if (auto title = coder.decodeValue("title"); title && title->asString()) {
    button->title_ = *title->asString();
  }
  if (auto state = coder.decodeValue("state"); state && state->asInteger()) {
    button->state_ = *state->asInteger() ? NSControlStateValueOn : NSControlStateValueOff;
  }
  if (auto type = coder.decodeValue("buttonType")) {
    const std::string* name = type->asString();
    if (!name || (*name != "checkbox" && *name != "push")) return nullptr;
    button->buttonType_ =
        *name == "checkbox" ? NSButtonType::Switch : NSButtonType::MomentaryPushIn;
  }
  if (auto action = coder.decodeValue("action"); action && action->asString()) {
    button->action_ = *action->asString();
  }
  return button;
}

void NSButton::performClick(const Id&) {
  if (buttonType_ == NSButtonType::Switch) {
    state_ = state_ == NSControlStateValueOn ? NSControlStateValueOff : NSControlStateValueOn;
  }
  if (action_.empty()) return;
  NSApplication::sharedApplication()->sendAction(action_, target(), shared_from_this());
}

bool NSButton::connectOutlet(const std::string& name, const Id& object) {
  if (name != "target") return NSView::connectOutlet(name, object);
  target_ = object;
  return true;
}

}  // namespace mac
