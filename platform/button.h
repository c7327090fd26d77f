#pragma once

#include <memory>
#include <string>

#include "platform/view.h"

namespace mac {

using NSControlStateValue = long;
inline constexpr NSControlStateValue NSControlStateValueOff = 0;
inline constexpr NSControlStateValue NSControlStateValueOn = 1;

enum class NSButtonType : unsigned long { Switch = 3, MomentaryPushIn = 7 };

// A push button or a checkbox (NSButtonType::Switch). A click sends its action to its target,
// or along the responder chain when it has none.
class NSButton : public NSView {
 public:
  // The archive's attributes: "title", "state", "buttonType" ("checkbox" or "push"), "action";
  // the archive connects "target" itself.
  static Id initWithCoder(NSCoder& coder);

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  NSButtonType buttonType() const { return buttonType_; }
  NSControlStateValue state() const { return state_; }
  void setState(NSControlStateValue state) { state_ = state; }

  const std::string& action() const { return action_; }
  void setAction(std::string action) { action_ = std::move(action); }
  Id target() const { return target_.lock(); }
  void setTarget(const Id& target) { target_ = target; }

  // Clicks the button as the user does: a checkbox first toggles its state.
  void performClick(const Id& sender);

  bool connectOutlet(const std::string& name, const Id& object) override;

 private:
  std::string title_;
  NSButtonType buttonType_ = NSButtonType::MomentaryPushIn;
  NSControlStateValue state_ = NSControlStateValueOff;
  std::string action_;
  std::weak_ptr<NSObject> target_;
};

}  // namespace mac
