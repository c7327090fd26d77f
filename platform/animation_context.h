#pragma once

#include <functional>

#include "platform/ns_object.h"

namespace mac {

// An animation group. Changes made inside the group through an animator proxy, or directly
// when the group allows implicit animation, animate over its duration; the model values take
// their targets at once.
class NSAnimationContext : public NSObject {
 public:
  using Changes = std::function<void(NSAnimationContext& context)>;

  static void runAnimationGroup(const Changes& changes);
  // The completion handler runs once, on the main run loop, when the group's duration is over.
  static void runAnimationGroup(const Changes& changes, std::function<void()> completionHandler);

  double duration() const { return duration_; }
  void setDuration(double seconds) { duration_ = seconds; }
  bool allowsImplicitAnimation() const { return allowsImplicitAnimation_; }
  void setAllowsImplicitAnimation(bool allows) { allowsImplicitAnimation_ = allows; }

 private:
  double duration_ = 0.25;
  bool allowsImplicitAnimation_ = false;
};

}  // namespace mac
