#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/responder.h"
#include "platform/view.h"

namespace mac {

class NSScreen;
class NSViewController;
class NSWindowController;

using NSWindowStyleMask = unsigned long;
inline constexpr NSWindowStyleMask NSWindowStyleMaskBorderless = 0;
inline constexpr NSWindowStyleMask NSWindowStyleMaskTitled = 1 << 0;
inline constexpr NSWindowStyleMask NSWindowStyleMaskClosable = 1 << 1;

enum class NSBackingStoreType : unsigned long { Retained = 0, Nonretained = 1, Buffered = 2 };

using NSWindowCollectionBehavior = unsigned long;
inline constexpr NSWindowCollectionBehavior NSWindowCollectionBehaviorDefault = 0;
inline constexpr NSWindowCollectionBehavior NSWindowCollectionBehaviorCanJoinAllSpaces = 1 << 0;

using NSWindowLevel = long;
inline constexpr NSWindowLevel NSNormalWindowLevel = 0;

enum class NSWindowAnimationBehavior : long {
  Default = 0,
  None = 2,
  DocumentWindow = 3,
  UtilityWindow = 4,
  AlertPanel = 5,
};

// A window of the app. It is one of the window server's windows for as long as it exists; the
// frame is in global points.
class NSWindow : public NSResponder {
 public:
  NSWindow();
  ~NSWindow() override;
  NSWindow(const NSWindow&) = delete;
  NSWindow& operator=(const NSWindow&) = delete;

  // A window of an interface archive: "frame" (global points), the attributes "styleMask" and
  // "title", and its "contentViewController".
  static Id initWithCoder(NSCoder& coder);

  // The designated initializer: the content rectangle in global points.
  virtual void initWithContentRect(NSRect contentRect, NSWindowStyleMask style,
                                   NSBackingStoreType backing, bool defer);
  // The content rectangle relative to the screen's origin.
  void initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType backing,
                           bool defer, const std::shared_ptr<NSScreen>& screen);

  long windowNumber() const;
  NSWindowStyleMask styleMask() const;
  // The screen given when the window was made, if any.
  std::shared_ptr<NSScreen> screen() const;

  NSRect frame() const;
  void setFrame(NSRect frame, bool display, bool animate);

  NSWindowLevel level() const;
  void setLevel(NSWindowLevel level);
  NSWindowCollectionBehavior collectionBehavior() const;
  void setCollectionBehavior(NSWindowCollectionBehavior behavior);

  bool canHide() const;
  void setCanHide(bool canHide);
  bool isExcludedFromWindowsMenu() const;
  void setExcludedFromWindowsMenu(bool excluded);
  bool hidesOnDeactivate() const;
  void setHidesOnDeactivate(bool hides);
  bool isRestorable() const;
  void setRestorable(bool restorable);
  NSWindowAnimationBehavior animationBehavior() const;
  void setAnimationBehavior(NSWindowAnimationBehavior behavior);

  void discardCursorRects();
  void discardEventsMatchingMask(NSEventMask mask, const std::shared_ptr<NSEvent>& beforeEvent);

  // The title bar's text, also the window's name in the window list.
  std::string title() const;
  void setTitle(const std::string& title);

  // Puts the window on screen behind the other windows of its level.
  void orderBack(const Id& sender);
  // Puts the window on screen in front of the other windows of its level and makes it key.
  void makeKeyAndOrderFront(const Id& sender);
  // Takes the window off the screen; it is no longer the key window, and its content view
  // controller hears that its view disappears.
  void orderOut(const Id& sender);
  // The user closed the window (or the app did): it goes off the screen.
  void close();
  // On screen (ordered in), on whichever space.
  bool isVisible() const;
  void makeKeyWindow();
  bool isKeyWindow() const;
  virtual bool acceptsFirstResponder() const { return true; }

  std::shared_ptr<NSView> contentView() const;
  // The view fills the window's content area.
  void setContentView(const std::shared_ptr<NSView>& view);
  // The window keeps the controller; its view (loaded now) becomes the content view.
  std::shared_ptr<NSViewController> contentViewController() const;
  void setContentViewController(const std::shared_ptr<NSViewController>& controller);

  std::shared_ptr<NSWindowController> windowController() const;
  // Set by the window controller when it takes or lets go of the window.
  void setWindowController(const std::shared_ptr<NSWindowController>& controller);

  // What the host keeps for the window; each host defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
