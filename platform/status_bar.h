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
  // A variable-length item's button takes the width of its image.
  void setImage(const std::shared_ptr<NSImage>& image);
  std::shared_ptr<NSImage> image() const { return image_; }
  // The action goes to the target, or along the responder chain when there is none.
  void setAction(const std::string& action) { action_ = action; }
  const std::string& action() const { return action_; }
  void setTarget(const Id& target) { target_ = target; }
  Id target() const { return target_.lock(); }
  // Which mouse-up events send the action.
  void sendActionOn(NSEventMask mask) { sendActionMask_ = mask; }
  NSEventMask sendActionMask() const { return sendActionMask_; }
  // Clicks the button: opens its status item's menu when one is attached (and returns once the
  // menu has closed), else sends the action.
  void performClick(const Id& sender);

 private:
  friend class NSStatusBar;

  std::shared_ptr<NSImage> image_;
  std::string action_;
  std::weak_ptr<NSObject> target_;
  NSEventMask sendActionMask_ = NSEventMaskLeftMouseUp;
  std::weak_ptr<NSStatusItem> statusItem_;
};

// An item of the status bar. It stays in the bar as long as its owner keeps it.
class NSStatusItem : public NSObject {
 public:
  NSStatusItem(double length, std::shared_ptr<NSStatusBarButton> button)
      : length_(length), button_(std::move(button)) {}

  // nullptr when the status bar could not give the item a button.
  std::shared_ptr<NSStatusBarButton> button() const { return button_; }
  // An attached menu opens on a click instead of the button's action.
  void setMenu(const std::shared_ptr<NSMenu>& menu) { menu_ = menu; }
  std::shared_ptr<NSMenu> menu() const { return menu_; }
  double length() const { return length_; }

 private:
  double length_;
  std::shared_ptr<NSStatusBarButton> button_;
  std::shared_ptr<NSMenu> menu_;
};

class NSStatusBar : public NSObject {
 public:
  static std::shared_ptr<NSStatusBar> systemStatusBar();
  // The height of the bar, and of its buttons.
  double thickness() const;
  std::shared_ptr<NSStatusItem> statusItemWithLength(double length);
};

}  // namespace mac
