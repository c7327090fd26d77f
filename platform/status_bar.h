#pragma once

#include <memory>
#include <string>

#include "platform/event.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/view.h"

namespace mac {

// AppKit defines this one as a macro of the same value; a native adapter uses that.
#ifndef NSVariableStatusItemLength
inline constexpr double NSVariableStatusItemLength = -1;
#endif

class NSStatusItem;

// The button of a status item in the menu bar.
class NSStatusBarButton : public NSView {
 public:
  NSStatusBarButton();
  ~NSStatusBarButton() override;

  // A variable-length item's button takes the width of its image.
  void setImage(const std::shared_ptr<NSImage>& image);
  std::shared_ptr<NSImage> image() const;
  // The action goes to the target, or along the responder chain when there is none.
  void setAction(const std::string& action);
  const std::string& action() const;
  void setTarget(const Id& target);
  Id target() const;
  // Which mouse-up events send the action.
  void sendActionOn(NSEventMask mask);
  NSEventMask sendActionMask() const;
  // Clicks the button: opens its status item's menu when one is attached (and returns once the
  // menu has closed), else sends the action.
  void performClick(const Id& sender);

  // What the host keeps for the button; each host defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

// An item of the status bar, made by the status bar. It stays in the bar as long as its owner
// keeps it.
class NSStatusItem : public NSObject {
 public:
  NSStatusItem();
  ~NSStatusItem() override;

  // nullptr when the status bar could not give the item a button.
  std::shared_ptr<NSStatusBarButton> button() const;
  // An attached menu opens on a click instead of the button's action.
  void setMenu(const std::shared_ptr<NSMenu>& menu);
  std::shared_ptr<NSMenu> menu() const;
  double length() const;

  // What the host keeps for the item; each host defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

class NSStatusBar : public NSObject {
 public:
  static std::shared_ptr<NSStatusBar> systemStatusBar();
  // The height of the bar, and of its buttons.
  double thickness() const;
  std::shared_ptr<NSStatusItem> statusItemWithLength(double length);
};

}  // namespace mac
