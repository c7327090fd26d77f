/*
 * Models a push button or checkbox whose values sit in a private State, filled by decoding from a
 * coder or by the setters. A click on a checkbox flips its state first and then sends the action
 * through the host's application object, so the receiver sees the new state. The target is held
 * weakly, so the button does not keep it alive.
 */
#include "platform/button.h"

#include "platform/application.h"
#include "platform/model/host_contract.h"

namespace mac {

struct NSButton::State {
  std::string title;
  NSButtonType buttonType = NSButtonType::MomentaryPushIn;
  NSControlStateValue state = NSControlStateValueOff;
  std::string action;
  std::weak_ptr<NSObject> target;
};

NSButton::NSButton() : state_(std::make_unique<State>()) {}

NSButton::~NSButton() = default;

Id NSButton::initWithCoder(NSCoder& coder) {
  auto button = std::make_shared<NSButton>();
  if (!button->decodeView(coder)) return nullptr;
  State& state = *button->state_;
  if (auto title = coder.decodeValue("title"); title && title->asString()) {
    state.title = *title->asString();
  }
  if (auto value = coder.decodeValue("state"); value && value->asInteger()) {
    // Any nonzero integer counts as on, so 2 is stored as NSControlStateValueOn.
    state.state = *value->asInteger() ? NSControlStateValueOn : NSControlStateValueOff;
  }
  if (auto type = coder.decodeValue("buttonType")) {
    const std::string* name = type->asString();
    // An absent type keeps the push button default; one that is present but not one of the two
    // names fails the whole decode.
    if (!name || (*name != "checkbox" && *name != "push")) return nullptr;
    state.buttonType = *name == "checkbox" ? NSButtonType::Switch : NSButtonType::MomentaryPushIn;
  }
  if (auto action = coder.decodeValue("action"); action && action->asString()) {
    state.action = *action->asString();
  }
  return button;
}

const std::string& NSButton::title() const {
  return state_->title;
}

void NSButton::setTitle(std::string title) {
  state_->title = std::move(title);
}

NSButtonType NSButton::buttonType() const {
  return state_->buttonType;
}

NSControlStateValue NSButton::state() const {
  return state_->state;
}

void NSButton::setState(NSControlStateValue state) {
  state_->state = state;
}

const std::string& NSButton::action() const {
  return state_->action;
}

void NSButton::setAction(std::string action) {
  state_->action = std::move(action);
}

// Null when no target was set or it has since gone; performClick hands that null to sendAction.
Id NSButton::target() const {
  return state_->target.lock();
}

void NSButton::setTarget(const Id& target) {
  state_->target = target;
}

void NSButton::performClick(const Id&) {
  if (state_->buttonType == NSButtonType::Switch) {
    state_->state =
        state_->state == NSControlStateValueOn ? NSControlStateValueOff : NSControlStateValueOn;
  }
  // A checkbox without an action has already flipped by here.
  if (state_->action.empty()) return;
  model::hostContract().sharedApplication()->sendAction(state_->action, target(),
                                                        shared_from_this());
}

bool NSButton::connectOutlet(const std::string& name, const Id& object) {
  if (name != "target") return NSView::connectOutlet(name, object);
  state_->target = object;
  return true;
}

}  // namespace mac
