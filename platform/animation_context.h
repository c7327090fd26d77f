#pragma once

#include <functional>
#include <memory>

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

  NSAnimationContext();
  ~NSAnimationContext() override;

  double duration() const;
  void setDuration(double seconds);
  bool allowsImplicitAnimation() const;
  void setAllowsImplicitAnimation(bool allows);

  // The group's settings; the model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
