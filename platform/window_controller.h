#pragma once

#include <memory>

#include "platform/responder.h"
#include "platform/window.h"

// Manages one window; the window knows its controller back.
class NSWindowController : public NSResponder {
 public:
  std::shared_ptr<NSWindow> window() const { return window_; }
  void setWindow(const std::shared_ptr<NSWindow>& window) {
    if (window_) window_->setWindowController(nullptr);
    window_ = window;
    if (window_) window_->setWindowController(self_ptr(this));
  }

 private:
  std::shared_ptr<NSWindow> window_;
};
