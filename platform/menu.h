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
  NSMenuItem(std::string title, std::string action, std::string keyEquivalent);
  ~NSMenuItem() override;

  const std::string& title() const;
  const std::string& action() const;
  const std::string& keyEquivalent() const;
  // Without a target the action travels the responder chain.
  Id target() const;
  void setTarget(const Id& target);

  // What the host keeps for the item; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

class NSMenu : public NSObject {
 public:
  explicit NSMenu(std::string title);
  ~NSMenu() override;

  const std::string& title() const;
  // The delegate is held weakly.
  void setDelegate(const Id& delegate);
  Id delegate() const;
  std::shared_ptr<NSMenuItem> addItemWithTitle(const std::string& title, const std::string& action,
                                               const std::string& keyEquivalent);
  const std::vector<std::shared_ptr<NSMenuItem>>& itemArray() const;

  // What the host keeps for the menu; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
