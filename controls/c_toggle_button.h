#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/color.h"
#include "platform/layout_constraint.h"
#include "platform/view.h"

// The popover's animated on/off switch: a pill-shaped track with a round knob that slides
// left (off) and right (on). A click flips it and posts "toggle"; setting isOn from code
// animates the same way and posts nothing. Made only by decoding it from an interface archive.
class CToggleButton : public NSView {
  // Only initWithCoder can name it, so no one makes a switch in code.
  struct Decoding {
    explicit Decoding() = default;
  };

 public:
  explicit CToggleButton(Decoding);
  // nullptr when the base view cannot be decoded.
  static id initWithCoder(NSCoder& coder);

  // Height of the switch and its track, and the base size of the knob.
  CGFloat height = 16;
  // Sent as "index" with every "toggle"; −1 switches mouse handling off.
  std::int64_t statetag = 0;
  // The knob's left edge relative to the track's; its constant is the knob position.
  std::shared_ptr<NSLayoutConstraint> leftConstraint;
  std::shared_ptr<NSLayoutConstraint> heightConstraint;
  // Replaced, never edited, whenever the knob width changes.
  std::shared_ptr<NSLayoutConstraint> widthConstraint;
  std::shared_ptr<NSView> backVw;  // the track
  std::shared_ptr<NSView> circle;  // the knob
  // Runs with the new state at the end of every state animation.
  std::optional<std::function<void(bool)>> callback;

  bool isOn() const { return isOn_; }
  // Animates to the state, also when it does not change.
  void setIsOn(bool isOn);
  bool hasToggleBorder() const { return hasToggleBorder_; }
  void setHasToggleBorder(bool hasToggleBorder);
  // The track outline in the off state, and the inset of the knob inside the track.
  CGFloat outlineWidth() const { return outlineWidth_; }
  void setOutlineWidth(CGFloat width);
  CGFloat toggleBorderWidth() const { return toggleBorderWidth_; }
  void setToggleBorderWidth(CGFloat width);
  // The explicit track corner radius; unset, it reads as the knob's default radius.
  CGFloat radius() const;
  void setRadius(CGFloat radius);
  const NSColor& outlineColor() const { return outlineColor_; }
  void setOutlineColor(NSColor color);
  const NSColor& fillColor() const { return fillColor_; }
  void setFillColor(NSColor color);
  const NSColor& toggleColor() const { return toggleColor_; }
  void setToggleColor(NSColor color);
  const NSColor& backColor() const { return backColor_; }
  void setBackColor(NSColor color);

  // The non-animated refresh of the track and knob; relayout also resets the knob constraints
  // and lays the switch out at once.
  void refreshAppearance(bool relayout);

  bool setValueForKey(const std::string& key, const Value& value) override;
  void mouseDown(const std::shared_ptr<NSEvent>& event) override;
  void mouseUp(const std::shared_ptr<NSEvent>& event) override;

 private:
  void setupViews();
  // Mouse down: the knob widens by a quarter while the button is held.
  void animatePress();
  // After a state change: the track fills or empties and the knob slides to its end.
  void animateToState();

  CGFloat knobSide() const { return height - 2 * outlineWidth_; }
  CGFloat offPosition() const { return outlineWidth_; }
  CGFloat onPosition() const;
  CGFloat trackCornerRadius() const { return radius_.value_or(height * 0.5); }
  CGFloat knobCornerRadius() const;
  // The outline, or in the on state a border so wide that it fills the pill.
  CGFloat trackBorderWidth() const { return isOn_ ? height * 0.5 : outlineWidth_; }
  const NSColor& trackBorderColor() const { return isOn_ ? fillColor_ : outlineColor_; }
  void applyKnobBorder();

  std::optional<CGFloat> radius_;
  bool isOn_ = false;
  bool hasToggleBorder_ = true;
  CGFloat outlineWidth_ = 2;
  CGFloat toggleBorderWidth_ = 2;
  NSColor outlineColor_ = NSColor::lightGrayColor();
  NSColor fillColor_ = NSColor::lightGrayColor();
  NSColor toggleColor_ = NSColor::whiteColor();
  NSColor backColor_ = NSColor::whiteColor();
};
