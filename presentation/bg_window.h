#pragma once

#include "platform/window.h"

// A cover window: borderless, behind everything the user works with, and never the first
// responder.
class BGWindow : public NSWindow {
 public:
  using NSWindow::initWithContentRect;
  void initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType backing,
                           bool defer) override;
  bool acceptsFirstResponder() const override { return false; }
};
