#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ns_object.h"

namespace mac {

class NSMenu;

class NSMenuDelegate {
 public:
  virtual ~NSMenuDelegate() = default;
  virtual void menuDidClose(const std::shared_ptr<NSMenu>& menu) = 0;
};

class NSMenuItem : public NSObject {
 public:
  NSMenuItem(std::string title, std::string action, std::string keyEquivalent)
      : title_(std::move(title)),
        action_(std::move(action)),
        keyEquivalent_(std::move(keyEquivalent)) {}
  const std::string& title() const { return title_; }
  const std::string& action() const { return action_; }
  const std::string& keyEquivalent() const { return keyEquivalent_; }
  // Without a target the action travels the responder chain.
  Id target() const { return target_.lock(); }
  void setTarget(const Id& target) { target_ = target; }

 private:
  std::string title_;
  std::string action_;
  std::string keyEquivalent_;
  std::weak_ptr<NSObject> target_;
};

class NSMenu : public NSObject {
 public:
  explicit NSMenu(std::string title) : title_(std::move(title)) {}
  const std::string& title() const { return title_; }
  // The delegate is held weakly.
  void setDelegate(const Id& delegate) { delegate_ = delegate; }
  Id delegate() const { return delegate_.lock(); }
  std::shared_ptr<NSMenuItem> addItemWithTitle(const std::string& title, const std::string& action,
                                               const std::string& keyEquivalent);
  const std::vector<std::shared_ptr<NSMenuItem>>& itemArray() const { return items_; }

 private:
  std::string title_;
  std::weak_ptr<NSObject> delegate_;
  std::vector<std::shared_ptr<NSMenuItem>> items_;
};

}  // namespace mac
