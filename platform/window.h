#pragma once

#include <memory>

#include "platform/geometry.h"
#include "platform/responder.h"
#include "platform/view.h"

// A window of the app.
class NSWindow : public NSResponder {
 public:
  NSRect frame() const { return frame_; }
  std::shared_ptr<NSView> contentView() const { return contentView_; }
  void setContentView(const std::shared_ptr<NSView>& view) { contentView_ = view; }
  void makeKeyWindow();

 protected:
  NSRect frame_;
  std::shared_ptr<NSView> contentView_;
};
