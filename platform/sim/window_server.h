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
  mac::CGWindowID number = mac::kCGNullWindowID;
  std::string owner;
  std::string name;
  mac::CGWindowLevel level = mac::kCGNormalWindowLevel;
  mac::NSRect frame;
  mac::NSWindowCollectionBehavior collectionBehavior = mac::NSWindowCollectionBehaviorDefault;
  bool orderedIn = false;
  // The space the window was ordered in on; it shows only there unless it joins all spaces.
  int space = 0;
  bool captureFails = false;
  // What another application's window shows: a picture file, or its own drawing.
  std::optional<std::string> picture;
  // How it shows the picture (the desktop-picture options of a desktop).
  mac::Value::Dictionary pictureOptions;
  // The app's own window object, for the app's windows.
  const mac::NSWindow* appWindow = nullptr;
};

// The simulated window server: the displays in the system's order, the spaces, and every window
// with its level and its place in the stacking order.
class WindowServer {
 public:
  explicit WindowServer(int spaceCount) : spaceCount_(spaceCount > 0 ? spaceCount : 1) {}

  // The attached displays, in the system's order.
  const std::vector<std::shared_ptr<SimScreen>>& screens() const { return screens_; }
  std::shared_ptr<SimScreen> attachScreen(mac::NSRect frame, double scale);
  // The detached screen, or nullptr when no screen has that index.
  std::shared_ptr<SimScreen> detachScreen(std::size_t index);
  // The index of the attached screen that holds the largest part of the rectangle.
  std::optional<std::size_t> screenIndexOf(mac::NSRect rect) const;
  int spaceCount() const { return spaceCount_; }

  int activeSpace() const { return activeSpace_; }
  void switchToNextSpace();

  ServerWindow& createWindow(std::string owner);
  void closeWindow(mac::CGWindowID number);
  // The app's process has ended: its windows go, whatever still holds them.
  void closeAppWindows();
  ServerWindow* window(mac::CGWindowID number);
  const ServerWindow* window(mac::CGWindowID number) const;
  // Every window, in the order they were made.
  std::vector<const ServerWindow*> windows() const;

  // On screen in front of, or behind, the other windows of its level.
  void orderFront(mac::CGWindowID number);
  void orderBack(mac::CGWindowID number);
  void orderOut(mac::CGWindowID number);
  // Ordered in and shown on the active space.
  bool isOnScreen(const ServerWindow& window) const;
  // Higher levels first, then the stacking order within a level.
  std::vector<const ServerWindow*> windowsFrontToBack() const;

  // The window's pixels inside the bounds (CGRectNull: the whole window), at its screen's scale
  // or at scale 1; nullptr when the window is gone or cannot be captured.
  mac::CGImageRef capture(mac::CGWindowID number, mac::CGRect bounds, bool bestResolution) const;

  bool windowListAvailable() const { return windowListAvailable_; }
  void setWindowListAvailable(bool available) { windowListAvailable_ = available; }

  mac::CGWindowID keyWindow() const { return keyWindow_; }
  void setKeyWindow(mac::CGWindowID number) { keyWindow_ = number; }

 private:
  void moveInStackingOrder(mac::CGWindowID number, bool toFront);

  std::vector<std::shared_ptr<SimScreen>> screens_;
  // Display IDs are never given twice: the first display attached is 1.
  std::uint32_t nextDisplayID_ = 1;
  int spaceCount_;
  int activeSpace_ = 0;
  std::map<mac::CGWindowID, ServerWindow> windows_;
  // Front to back, over every window; levels sort above it.
  std::vector<mac::CGWindowID> stackingOrder_;
  mac::CGWindowID nextNumber_ = 1;
  mac::CGWindowID keyWindow_ = mac::kCGNullWindowID;
  bool windowListAvailable_ = true;
};

// The image the app's window shows in its content view, if any.
std::shared_ptr<mac::NSImage> imageShownBy(const mac::NSWindow& window);

}  // namespace sim
