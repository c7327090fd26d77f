/*
 * Stores what status items and their buttons hold, and routes clicks. StatusBarItems::add links
 * the two both ways, and performClick follows the button's link back to its item to choose between
 * the item's menu and the button's action.
 */
#include "platform/model/status_bar.h"

#include "platform/application.h"
#include "platform/model/host_contract.h"

namespace mac {

NSStatusBarButton::~NSStatusBarButton() = default;

std::shared_ptr<NSImage> NSStatusBarButton::image() const {
  return state_->image;
}
void NSStatusBarButton::setAction(const std::string& action) {
  state_->action = action;
}
const std::string& NSStatusBarButton::action() const {
  return state_->action;
}
void NSStatusBarButton::setTarget(const Id& target) {
  // The target is held weakly, so the button does not keep it alive and target() gives null once
  // it is gone.
  state_->target = target;
}
Id NSStatusBarButton::target() const {
  return state_->target.lock();
}
void NSStatusBarButton::sendActionOn(NSEventMask mask) {
  state_->sendActionMask = mask;
}
NSEventMask NSStatusBarButton::sendActionMask() const {
  return state_->sendActionMask;
}

void NSStatusBarButton::performClick(const Id&) {
  auto item = state_->statusItem.lock();
  // A menu takes the click over: the action is sent only when the item is gone or has no menu.
  if (item && item->menu()) {
    model::hostContract().popUpStatusItemMenu(*this, item->menu());
    return;
  }
  model::hostContract().sharedApplication()->sendAction(state_->action, target(), self_ptr(this));
}

NSStatusItem::NSStatusItem() : state_(std::make_unique<State>()) {}
NSStatusItem::~NSStatusItem() = default;

std::shared_ptr<NSStatusBarButton> NSStatusItem::button() const {
  return state_->button;
}
void NSStatusItem::setMenu(const std::shared_ptr<NSMenu>& menu) {
  state_->menu = menu;
}
std::shared_ptr<NSMenu> NSStatusItem::menu() const {
  return state_->menu;
}
double NSStatusItem::length() const {
  return state_->length;
}

}  // namespace mac

namespace model {

std::shared_ptr<mac::NSStatusItem> StatusBarItems::add(
    double length, const std::shared_ptr<mac::NSStatusBarButton>& button) {
  auto item = std::make_shared<mac::NSStatusItem>();
  mac::NSStatusItem::State::of(*item).length = length;
  mac::NSStatusItem::State::of(*item).button = button;
  if (button) mac::NSStatusBarButton::State::of(*button).statusItem = item;
  // The list holds items weakly, so the caller must keep the returned pointer or the item is
  // destroyed.
  items.push_back(item);
  return item;
}

std::shared_ptr<mac::NSStatusItem> StatusBarItems::firstItem() const {
  // Expired entries stay in the list and are passed over, so the result is the earliest added item
  // still alive.
  for (const auto& weak : items) {
    if (auto item = weak.lock()) return item;
  }
  return nullptr;
}

}  // namespace model
