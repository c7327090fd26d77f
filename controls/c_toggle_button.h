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
class CToggleButton : public mac::NSView {
  // Only initWithCoder can name it, so no one makes a switch in code.
  struct Decoding {
    explicit Decoding() = default;
  };

 public:
  explicit CToggleButton(Decoding);
  // nullptr when the base view cannot be decoded.
  static mac::Id initWithCoder(mac::NSCoder& coder);

  // Height of the switch and its track, and the base size of the knob.
  mac::CGFloat height = 16;
  // Sent as "index" with every "toggle"; −1 switches mouse handling off.
  std::int64_t statetag = 0;
  // The knob's left edge relative to the track's; its constant is the knob position.
  std::shared_ptr<mac::NSLayoutConstraint> leftConstraint;
  std::shared_ptr<mac::NSLayoutConstraint> heightConstraint;
  // Replaced, never edited, whenever the knob width changes.
  std::shared_ptr<mac::NSLayoutConstraint> widthConstraint;
  std::shared_ptr<mac::NSView> backVw;  // the track
  std::shared_ptr<mac::NSView> circle;  // the knob
  // Runs with the new state at the end of every state animation.
  std::optional<std::function<void(bool)>> callback;

  bool isOn() const { return isOn_; }
  // Animates to the state, also when it does not change.
  void setIsOn(bool isOn);
  bool hasToggleBorder() const { return hasToggleBorder_; }
  void setHasToggleBorder(bool hasToggleBorder);
  // The track outline in the off state, and the inset of the knob inside the track.
  mac::CGFloat outlineWidth() const { return outlineWidth_; }
  void setOutlineWidth(mac::CGFloat width);
  mac::CGFloat toggleBorderWidth() const { return toggleBorderWidth_; }
  void setToggleBorderWidth(mac::CGFloat width);
  // The explicit track corner radius; unset, it reads as the knob's default radius.
  mac::CGFloat radius() const;
  void setRadius(mac::CGFloat radius);
  const mac::NSColor& outlineColor() const { return outlineColor_; }
  void setOutlineColor(mac::NSColor color);
  const mac::NSColor& fillColor() const { return fillColor_; }
  void setFillColor(mac::NSColor color);
  const mac::NSColor& toggleColor() const { return toggleColor_; }
  void setToggleColor(mac::NSColor color);
  const mac::NSColor& backColor() const { return backColor_; }
  void setBackColor(mac::NSColor color);

  // The non-animated refresh of the track and knob; relayout also resets the knob constraints
  // and lays the switch out at once.
  void refreshAppearance(bool relayout);

  bool setValueForKey(const std::string& key, const mac::Value& value) override;
  void mouseDown(const std::shared_ptr<mac::NSEvent>& event) override;
  void mouseUp(const std::shared_ptr<mac::NSEvent>& event) override;
  // Tab reaches the switch while its mouse handling is on; Space then flips it as a click does.
  bool acceptsFirstResponder() const override { return statetag != -1; }
  void keyDown(const std::shared_ptr<mac::NSEvent>& event) override;

 private:
  void setupViews();
  // Mouse down: the knob widens by a quarter while the button is held.
  void animatePress();
  // After a state change: the track fills or empties and the knob slides to its end.
  void animateToState();

  mac::CGFloat knobSide() const { return height - 2 * outlineWidth_; }
  mac::CGFloat offPosition() const { return outlineWidth_; }
  mac::CGFloat onPosition() const;
  mac::CGFloat trackCornerRadius() const { return radius_.value_or(height * 0.5); }
  mac::CGFloat knobCornerRadius() const;
  // The outline, or in the on state a border so wide that it fills the pill.
  mac::CGFloat trackBorderWidth() const { return isOn_ ? height * 0.5 : outlineWidth_; }
  const mac::NSColor& trackBorderColor() const { return isOn_ ? fillColor_ : outlineColor_; }
  void applyKnobBorder();

  std::optional<mac::CGFloat> radius_;
  bool isOn_ = false;
  bool hasToggleBorder_ = true;
  mac::CGFloat outlineWidth_ = 2;
  mac::CGFloat toggleBorderWidth_ = 2;
  mac::NSColor outlineColor_ = mac::NSColor::lightGrayColor();
  mac::NSColor fillColor_ = mac::NSColor::lightGrayColor();
  mac::NSColor toggleColor_ = mac::NSColor::whiteColor();
  mac::NSColor backColor_ = mac::NSColor::whiteColor();
};
