#pragma once

#include <memory>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/ns_object.h"

namespace mac {

// The shadow a view casts.
class NSShadow : public NSObject {
 public:
  NSShadow();
  NSShadow(const NSShadow& other);
  NSShadow& operator=(const NSShadow& other);
  ~NSShadow() override;

  const NSColor& shadowColor() const;
  void setShadowColor(NSColor color);
  NSSize shadowOffset() const;
  void setShadowOffset(NSSize offset);
  CGFloat shadowBlurRadius() const;
  void setShadowBlurRadius(CGFloat radius);

  // What the host keeps for the shadow; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
