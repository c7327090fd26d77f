/*
 * Models menus as plain data. A menu shares ownership of its items and lists them in the order
 * they were added, while an item's title, action and key equivalent are fixed when it is made.
 * Targets and delegates are held weakly: whoever sets them must keep them alive, and they read as
 * null once destroyed.
 */
#include "platform/menu.h"

namespace mac {

struct NSMenuItem::State {
  std::string title;
  std::string action;
  std::string keyEquivalent;
  std::weak_ptr<NSObject> target;
};

struct NSMenu::State {
  std::string title;
  std::weak_ptr<NSObject> delegate;
  std::vector<std::shared_ptr<NSMenuItem>> items;
};

NSMenuItem::NSMenuItem(std::string title, std::string action, std::string keyEquivalent)
    : state_(std::make_unique<State>(
          State{std::move(title), std::move(action), std::move(keyEquivalent), {}})) {}

NSMenuItem::~NSMenuItem() = default;

const std::string& NSMenuItem::title() const {
  return state_->title;
}

const std::string& NSMenuItem::action() const {
  return state_->action;
}

const std::string& NSMenuItem::keyEquivalent() const {
  return state_->keyEquivalent;
}

Id NSMenuItem::target() const {
  return state_->target.lock();
}

void NSMenuItem::setTarget(const Id& target) {
  state_->target = target;
}

NSMenu::NSMenu(std::string title)
    : state_(std::make_unique<State>(State{std::move(title), {}, {}})) {}

NSMenu::~NSMenu() = default;

const std::string& NSMenu::title() const {
  return state_->title;
}

void NSMenu::setDelegate(const Id& delegate) {
  state_->delegate = delegate;
}

Id NSMenu::delegate() const {
  return state_->delegate.lock();
}

std::shared_ptr<NSMenuItem> NSMenu::addItemWithTitle(const std::string& title,
                                                     const std::string& action,
                                                     const std::string& keyEquivalent) {
  // Returned as well as stored, so that the caller can set the target, which starts out empty.
  auto item = std::make_shared<NSMenuItem>(title, action, keyEquivalent);
  state_->items.push_back(item);
  return item;
}

// This is the live list, not a copy: adding an item while iterating over it can invalidate the
// iterators.
const std::vector<std::shared_ptr<NSMenuItem>>& NSMenu::itemArray() const {
  return state_->items;
}

}  // namespace mac
