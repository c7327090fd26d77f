#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/sim/sim_screen.h"
#include "platform/value.h"
#include "platform/window.h"
#include "platform/window_list.h"

namespace sim {

// A window as the window server keeps it, whichever application owns it.
struct ServerWindow {
  CGWindowID number = kCGNullWindowID;
  std::string owner;
  std::string name;
  CGWindowLevel level = kCGNormalWindowLevel;
  NSRect frame;
  NSWindowCollectionBehavior collectionBehavior = NSWindowCollectionBehaviorDefault;
  bool orderedIn = false;
  // The space the window was ordered in on; it shows only there unless it joins all spaces.
  int space = 0;
  bool captureFails = false;
  // What another application's window shows: a picture file, or its own drawing.
  std::optional<std::string> picture;
  // How it shows the picture (the desktop-picture options of a desktop).
  Value::Dictionary pictureOptions;
  // The app's own window object, for the app's windows.
  const NSWindow* appWindow = nullptr;
};

// The simulated window server: the displays in the system's order, the spaces, and every window
// with its level and its place in the stacking order.
class WindowServer {
 public:
  explicit WindowServer(int spaceCount) : spaceCount_(spaceCount > 0 ? spaceCount : 1) {}

  // The attached displays, in the system's order.
  const std::vector<std::shared_ptr<SimScreen>>& screens() const { return screens_; }
  std::shared_ptr<SimScreen> attachScreen(NSRect frame, double scale);
  // The detached screen, or nullptr when no screen has that index.
  std::shared_ptr<SimScreen> detachScreen(std::size_t index);
  // The index of the attached screen that holds the largest part of the rectangle.
  std::optional<std::size_t> screenIndexOf(NSRect rect) const;

  int activeSpace() const { return activeSpace_; }
  void switchToNextSpace() { activeSpace_ = (activeSpace_ + 1) % spaceCount_; }

  ServerWindow& createWindow(std::string owner);
  void closeWindow(CGWindowID number);
  // The app's process has ended: its windows go, whatever still holds them.
  void closeAppWindows();
  ServerWindow* window(CGWindowID number);
  const ServerWindow* window(CGWindowID number) const;
  // Every window, in the order they were made.
  std::vector<const ServerWindow*> windows() const;

  // On screen in front of, or behind, the other windows of its level.
  void orderFront(CGWindowID number);
  void orderBack(CGWindowID number);
  void orderOut(CGWindowID number);
  // Ordered in and shown on the active space.
  bool isOnScreen(const ServerWindow& window) const;
  // Higher levels first, then the stacking order within a level.
  std::vector<const ServerWindow*> windowsFrontToBack() const;

  // The window's pixels inside the bounds (CGRectNull: the whole window), at its screen's scale
  // or at scale 1; nullptr when the window is gone or cannot be captured.
  CGImageRef capture(CGWindowID number, CGRect bounds, bool bestResolution) const;

  bool windowListAvailable() const { return windowListAvailable_; }
  void setWindowListAvailable(bool available) { windowListAvailable_ = available; }

  CGWindowID keyWindow() const { return keyWindow_; }
  void setKeyWindow(CGWindowID number) { keyWindow_ = number; }

 private:
  void moveInStackingOrder(CGWindowID number, bool toFront);

  std::vector<std::shared_ptr<SimScreen>> screens_;
  int spaceCount_;
  int activeSpace_ = 0;
  std::map<CGWindowID, ServerWindow> windows_;
  // Front to back, over every window; levels sort above it.
  std::vector<CGWindowID> stackingOrder_;
  CGWindowID nextNumber_ = 1;
  CGWindowID keyWindow_ = kCGNullWindowID;
  bool windowListAvailable_ = true;
};

// The image the app's window shows in its content view, if any.
std::shared_ptr<NSImage> imageShownBy(const NSWindow& window);

}  // namespace sim
