#pragma once

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/ns_object.h"

namespace mac {

// The shadow a view casts.
class NSShadow : public NSObject {
 public:
  const NSColor& shadowColor() const { return shadowColor_; }
  void setShadowColor(NSColor color) { shadowColor_ = std::move(color); }
  NSSize shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(NSSize offset) { shadowOffset_ = offset; }
  CGFloat shadowBlurRadius() const { return shadowBlurRadius_; }
  void setShadowBlurRadius(CGFloat radius) { shadowBlurRadius_ = radius; }

 private:
  NSColor shadowColor_ = NSColor::blackColor().colorWithAlphaComponent(1.0 / 3);
  NSSize shadowOffset_;
  CGFloat shadowBlurRadius_ = 0;
};

}  // namespace mac
