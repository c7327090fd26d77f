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
  NSButton();
  ~NSButton() override;

  // The archive's attributes: "title", "state", "buttonType" ("checkbox" or "push"), "action";
  // the archive connects "target" itself.
  static Id initWithCoder(NSCoder& coder);

  const std::string& title() const;
  void setTitle(std::string title);
  NSButtonType buttonType() const;
  NSControlStateValue state() const;
  void setState(NSControlStateValue state);

  const std::string& action() const;
  void setAction(std::string action);
  Id target() const;
  void setTarget(const Id& target);

  // Clicks the button as the user does: a checkbox first toggles its state.
  void performClick(const Id& sender);

  bool connectOutlet(const std::string& name, const Id& object) override;

  // What the host keeps for the button; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace mac
