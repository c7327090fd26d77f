#pragma once

#include "platform/color.h"
#include "platform/view.h"

namespace mac {

// A box that frames the views inside it with a border.
class NSBox : public NSView {
 public:
  static Id initWithCoder(NSCoder& coder);

  const NSColor& borderColor() const { return borderColor_; }
  void setBorderColor(NSColor color) { borderColor_ = std::move(color); }

 private:
  NSColor borderColor_ = NSColor::blackColor();
};

}  // namespace mac
