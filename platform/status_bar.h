#pragma once

#include <memory>
#include <string>

#include "platform/event.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/view.h"

inline constexpr double NSVariableStatusItemLength = -1;

// The button of a status item in the menu bar.
class NSStatusBarButton : public NSView {
 public:
  void setImage(const std::shared_ptr<NSImage>& image) { image_ = image; }
  std::shared_ptr<NSImage> image() const { return image_; }
  // The action goes to the target, or along the responder chain when there is none.
  void setAction(const std::string& action) { action_ = action; }
  const std::string& action() const { return action_; }
  void setTarget(const id& target) { target_ = target; }
  // Which mouse-up events send the action.
  void sendActionOn(NSEventMask mask) { sendActionMask_ = mask; }
  NSEventMask sendActionMask() const { return sendActionMask_; }
  // Clicks the button: opens its status item's menu when one is attached, else sends the action.
  void performClick(const id& sender);

 private:
  std::shared_ptr<NSImage> image_;
  std::string action_;
  std::weak_ptr<NSObject> target_;
  NSEventMask sendActionMask_ = NSEventMaskLeftMouseUp;
};

class NSStatusItem : public NSObject {
 public:
  // nullptr when the status bar could not give the item a button.
  std::shared_ptr<NSStatusBarButton> button() const { return button_; }
  void setMenu(const std::shared_ptr<NSMenu>& menu) { menu_ = menu; }
  std::shared_ptr<NSMenu> menu() const { return menu_; }
  double length() const { return length_; }

  NSStatusItem(double length, std::shared_ptr<NSStatusBarButton> button)
      : length_(length), button_(std::move(button)) {}

 private:
  double length_;
  std::shared_ptr<NSStatusBarButton> button_;
  std::shared_ptr<NSMenu> menu_;
};

class NSStatusBar : public NSObject {
 public:
  static std::shared_ptr<NSStatusBar> systemStatusBar();
  std::shared_ptr<NSStatusItem> statusItemWithLength(double length);
};
