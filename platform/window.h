#pragma once

#include <cstdint>
#include <memory>

#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/responder.h"
#include "platform/view.h"

class NSScreen;
class NSWindowController;

using NSWindowStyleMask = unsigned long;
inline constexpr NSWindowStyleMask NSWindowStyleMaskBorderless = 0;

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

  // The designated initializer: the content rectangle in global points.
  virtual void initWithContentRect(NSRect contentRect, NSWindowStyleMask style,
                                   NSBackingStoreType backing, bool defer);
  // The content rectangle relative to the screen's origin.
  void initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType backing,
                           bool defer, const std::shared_ptr<NSScreen>& screen);

  long windowNumber() const { return windowNumber_; }
  NSWindowStyleMask styleMask() const { return styleMask_; }
  // The screen given when the window was made, if any.
  std::shared_ptr<NSScreen> screen() const { return screen_; }

  NSRect frame() const;
  void setFrame(NSRect frame, bool display, bool animate);

  NSWindowLevel level() const;
  void setLevel(NSWindowLevel level);
  NSWindowCollectionBehavior collectionBehavior() const;
  void setCollectionBehavior(NSWindowCollectionBehavior behavior);

  bool canHide() const { return canHide_; }
  void setCanHide(bool canHide) { canHide_ = canHide; }
  bool isExcludedFromWindowsMenu() const { return excludedFromWindowsMenu_; }
  void setExcludedFromWindowsMenu(bool excluded) { excludedFromWindowsMenu_ = excluded; }
  bool hidesOnDeactivate() const { return hidesOnDeactivate_; }
  void setHidesOnDeactivate(bool hides) { hidesOnDeactivate_ = hides; }
  bool isRestorable() const { return restorable_; }
  void setRestorable(bool restorable) { restorable_ = restorable; }
  NSWindowAnimationBehavior animationBehavior() const { return animationBehavior_; }
  void setAnimationBehavior(NSWindowAnimationBehavior behavior) { animationBehavior_ = behavior; }

  void discardCursorRects();
  void discardEventsMatchingMask(NSEventMask mask, const std::shared_ptr<NSEvent>& beforeEvent);

  // Puts the window on screen behind the other windows of its level.
  void orderBack(const id& sender);
  // Takes the window off the screen.
  void orderOut(const id& sender);
  // On screen (ordered in), on whichever space.
  bool isVisible() const;
  void makeKeyWindow();
  bool isKeyWindow() const;
  virtual bool acceptsFirstResponder() const { return true; }

  std::shared_ptr<NSView> contentView() const { return contentView_; }
  // The view fills the window's content area.
  void setContentView(const std::shared_ptr<NSView>& view);

  std::shared_ptr<NSWindowController> windowController() const { return windowController_.lock(); }
  // Set by the window controller when it takes or lets go of the window.
  void setWindowController(const std::shared_ptr<NSWindowController>& controller) {
    windowController_ = controller;
  }

 private:
  std::uint32_t windowNumber_;
  NSWindowStyleMask styleMask_ = NSWindowStyleMaskBorderless;
  std::shared_ptr<NSScreen> screen_;
  bool canHide_ = true;
  bool excludedFromWindowsMenu_ = false;
  bool hidesOnDeactivate_ = false;
  bool restorable_ = true;
  NSWindowAnimationBehavior animationBehavior_ = NSWindowAnimationBehavior::Default;
  std::shared_ptr<NSView> contentView_;
  std::weak_ptr<NSWindowController> windowController_;
};
