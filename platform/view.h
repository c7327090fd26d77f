#pragma once

#include <memory>
#include <vector>

#include "platform/coder.h"
#include "platform/geometry.h"
#include "platform/responder.h"

class NSWindow;

// A rectangle of the interface, in a tree of views.
class NSView : public NSResponder {
 public:
  NSView() = default;
  explicit NSView(NSRect frame) : frame_(frame) {}

  // initWithCoder: for a plain view; nullptr when the archive cannot be decoded.
  static id initWithCoder(NSCoder& coder);

  NSRect frame() const { return frame_; }
  virtual void setFrame(NSRect frame) { frame_ = frame; }
  NSRect bounds() const { return NSRect{{0, 0}, frame_.size}; }

  std::shared_ptr<NSView> superview() const { return superview_.lock(); }
  const std::vector<std::shared_ptr<NSView>>& subviews() const { return subviews_; }
  void addSubview(const std::shared_ptr<NSView>& view);
  void removeFromSuperview();

  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }

  // The window the view is in, through its ancestors.
  std::shared_ptr<NSWindow> window() const;
  void setWindow(const std::shared_ptr<NSWindow>& window) { window_ = window; }

  bool setValueForKey(const std::string& key, const Value& value) override;

 protected:
  // The base view's part of initWithCoder: frame, hidden flag and subviews. False on failure.
  bool decodeView(NSCoder& coder);

 private:
  NSRect frame_;
  bool hidden_ = false;
  std::weak_ptr<NSView> superview_;
  std::weak_ptr<NSWindow> window_;
  std::vector<std::shared_ptr<NSView>> subviews_;
};
