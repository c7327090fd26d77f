#pragma once

#include "platform/window.h"

// A cover window: borderless, behind everything the user works with, and never the first
// responder.
class BGWindow : public mac::NSWindow {
 public:
  using mac::NSWindow::initWithContentRect;
  void initWithContentRect(mac::NSRect contentRect, mac::NSWindowStyleMask style,
                           mac::NSBackingStoreType backing, bool defer) override;
  bool acceptsFirstResponder() const override { return false; }
};
