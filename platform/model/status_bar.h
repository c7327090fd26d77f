#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/status_bar.h"

namespace mac {

// The button's image and action. Where it is shown (the host's part, State::Host), its
// constructor and setImage are each host's; the destructor is the model's, so that what asks
// whether a view is a status bar button needs no host (the host's part goes with the deleter
// its constructor gave it).
struct NSStatusBarButton::State {
  std::shared_ptr<NSImage> image;
  std::string action;
  std::weak_ptr<NSObject> target;
  NSEventMask sendActionMask = NSEventMaskLeftMouseUp;
  std::weak_ptr<NSStatusItem> statusItem;

  struct Host;
  std::shared_ptr<Host> host;

  static State& of(NSStatusBarButton& button) { return *button.state_; }
  static const State& of(const NSStatusBarButton& button) { return *button.state_; }
};

// The status bar that makes the item fills it in.
struct NSStatusItem::State {
  double length = 0;
  std::shared_ptr<NSStatusBarButton> button;
  std::shared_ptr<NSMenu> menu;

  static State& of(NSStatusItem& item) { return *item.state_; }
};

}  // namespace mac

namespace model {

// The items the app put in the bar. The bar does not keep them: an item that its owner lets go
// leaves the bar. A host keeps one for the app's process.
struct StatusBarItems {
  std::shared_ptr<mac::NSStatusBar> bar = std::make_shared<mac::NSStatusBar>();
  std::vector<std::weak_ptr<mac::NSStatusItem>> items;

  // A new item of that length with the button (none when the bar has no room for one).
  std::shared_ptr<mac::NSStatusItem> add(double length,
                                         const std::shared_ptr<mac::NSStatusBarButton>& button);
  // The first item still in the bar, or nullptr.
  std::shared_ptr<mac::NSStatusItem> firstItem() const;
};

}  // namespace model
