/*
 * Builds a pill-shaped on/off switch from two layer-backed views held in place by layout
 * constraints, and animates it between its states. Decoding creates the object, reads its archived
 * settings through the setters, and only then sets up the view tree. Each state change ends in
 * animateToState, which reads isOn_ and moves the knob, so isOn_ must be updated first. The knob's
 * size and both end positions derive from height and outlineWidth_. A click or Space also posts a
 * notification, while the optional callback waits for the animation to finish.
 */
#include "controls/c_toggle_button.h"

#include <initializer_list>
#include <utility>

#include "common/settings_keys.h"
#include "platform/animation_context.h"
#include "platform/carbon_keys.h"
#include "platform/event_modifier_flags.h"
#include "platform/notification_center.h"
#include "platform/shadow.h"

using namespace mac;

namespace {

constexpr CGFloat kTrackWidth = 34;
constexpr double kAnimationDuration = 0.3;
// How much of its side the knob grows while the mouse is held on the switch.
constexpr CGFloat kPressStretch = 0.25;
// Must stay equal to the −1 that acceptsFirstResponder compares statetag with, or keyboard focus
// and mouse handling would disagree.
constexpr std::int64_t kMouseHandlingOff = -1;

std::shared_ptr<NSView> makeTrack() {
  auto track = std::make_shared<NSView>();
  track->setWantsLayer(true);
  // The knob's shadow reaches outside the track.
  track->layer()->setMasksToBounds(false);
  return track;
}

// The white knob and its 2-point border match the defaults of toggleColor_ and toggleBorderWidth_.
// setupViews does not apply those fields, so a changed default has to be changed here too.
std::shared_ptr<NSView> makeKnob() {
  auto knob = std::make_shared<NSView>();
  knob->setWantsLayer(true);
  knob->layer()->setBackgroundColor(NSColor::whiteColor().CGColor());
  auto shadow = std::make_shared<NSShadow>();
  shadow->setShadowColor(NSColor::blackColor().colorWithAlphaComponent(0.4));
  shadow->setShadowOffset(NSSize{0, -2});
  shadow->setShadowBlurRadius(2);
  knob->setShadow(shadow);
  knob->layer()->setBorderWidth(2);
  knob->layer()->setBorderColor(NSColor::whiteColor().CGColor());
  return knob;
}

// Constraints are replaced, not edited: the old one goes before the new one comes.
void replaceConstraint(std::shared_ptr<NSLayoutConstraint>& constraint,
                       const NSLayoutDimension& dimension, CGFloat constant) {
  if (constraint) constraint->setActive(false);
  constraint = dimension.constraintEqualToConstant(constant);
  constraint->setActive(true);
}

// An archive may hold a whole number as an integer, so 2 and 2.0 both give 2.0; a value of another
// type gives nothing.
std::optional<CGFloat> archivedNumber(const Value& value) {
  if (auto real = value.asReal()) return real;
  if (auto integer = value.asInteger()) return static_cast<CGFloat>(*integer);
  return std::nullopt;
}

// Sets `key` through the setter of that name; false when the value has another type, or when
// no setter has the name.
template <class Setter, class Convert>
bool setArchived(CToggleButton& button, const std::string& key, const Value& value,
                 std::initializer_list<std::pair<const char*, Setter>> setters, Convert convert) {
  for (const auto& [name, setter] : setters) {
    if (key != name) continue;
    auto converted = convert(value);
    // The key matched but the value did not convert, so the property keeps its old value and the
    // caller goes on to its next choice.
    if (!converted) return false;
    (button.*setter)(*converted);
    return true;
  }
  return false;
}

}  // namespace

// Both subviews exist before decoding starts, which lets the setters use backVw and circle without
// a null check.
CToggleButton::CToggleButton(Decoding) : backVw(makeTrack()), circle(makeKnob()) {}

Id CToggleButton::initWithCoder(NSCoder& coder) {
  auto button = std::make_shared<CToggleButton>(Decoding{});
  if (!button->decodeView(coder)) return nullptr;
  button->setupViews();
  return button;
}

void CToggleButton::setupViews() {
  backVw->setWantsLayer(true);
  backVw->layer()->setBackgroundColor(backColor_.CGColor());

  // The track joins the switch before constraints tie the two together: constraints between views
  // need a common ancestor when they are activated.
  addSubview(backVw);
  backVw->setTranslatesAutoresizingMaskIntoConstraints(false);
  NSLayoutConstraint::activateConstraints({
      backVw->leftAnchor().constraintEqualToAnchor(leftAnchor()),
      backVw->widthAnchor().constraintEqualToConstant(kTrackWidth),
      backVw->heightAnchor().constraintEqualToConstant(height),
  });

  addSubview(circle);
  circle->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The three knob constraints are kept in members because later presses, state changes and
  // refreshes move or replace them. With the default height 16 and outline 2, the knob starts 2
  // points from the track's left edge and is 16 − 2·2 = 12 points wide.
  leftConstraint =
      circle->leftAnchor().constraintEqualToAnchor(backVw->leftAnchor(), offPosition());
  circle->centerYAnchor().constraintEqualToAnchor(centerYAnchor())->setActive(true);
  widthConstraint = circle->widthAnchor().constraintEqualToConstant(knobSide());
  heightConstraint = circle->heightAnchor().constraintEqualToConstant(knobSide());
  NSLayoutConstraint::activateConstraints({leftConstraint, widthConstraint, heightConstraint});

  setTranslatesAutoresizingMaskIntoConstraints(false);
  // The switch takes its width from the track, 34 points, through the shared right edge, so
  // nothing else has to size it.
  NSLayoutConstraint::activateConstraints({
      rightAnchor().constraintEqualToAnchor(backVw->rightAnchor()),
      heightAnchor().constraintEqualToConstant(height),
  });

  // No relayout is needed, as the constraints were just made from the current values.
  refreshAppearance(false);
}

void CToggleButton::refreshAppearance(bool relayout) {
  if (relayout) {
    // The knob stays at the end of the current state.
    if (leftConstraint) leftConstraint->setConstant(isOn_ ? onPosition() : offPosition());
    replaceConstraint(widthConstraint, circle->widthAnchor(), knobSide());
    replaceConstraint(heightConstraint, circle->heightAnchor(), knobSide());
    layoutSubtreeIfNeeded();
  }
  if (auto track = backVw->layer()) {
    track->setCornerRadius(trackCornerRadius());
    track->setBorderWidth(trackBorderWidth());
    track->setBorderColor(trackBorderColor().CGColor());
  }
  if (auto knob = circle->layer()) knob->setCornerRadius(knobCornerRadius());
}

// Leaves the same gap on the right as offPosition does on the left. With the defaults it is 2 + 34
// − 16 = 20; the 12-point knob then ends at 32, 2 short of the track's 34.
CGFloat CToggleButton::onPosition() const {
  return outlineWidth_ + kTrackWidth - height;
}

// An explicit radius belongs to the track, so the knob's is smaller by the outline to keep the
// curves parallel: radius 8 with outline 2 gives 6. Unset, half the side makes a circle.
CGFloat CToggleButton::knobCornerRadius() const {
  return radius_ ? *radius_ - outlineWidth_ : knobSide() * 0.5;
}

CGFloat CToggleButton::radius() const {
  return radius_.value_or(knobSide() * 0.5);
}

void CToggleButton::setIsOn(bool isOn) {
  isOn_ = isOn;
  animateToState();
}

void CToggleButton::setHasToggleBorder(bool hasToggleBorder) {
  hasToggleBorder_ = hasToggleBorder;
  applyKnobBorder();
}

void CToggleButton::setToggleBorderWidth(CGFloat width) {
  toggleBorderWidth_ = width;
  applyKnobBorder();
}

void CToggleButton::applyKnobBorder() {
  // Hiding the border leaves toggleBorderWidth_ untouched, so showing it again brings back the
  // earlier width.
  if (auto knob = circle->layer()) knob->setBorderWidth(hasToggleBorder_ ? toggleBorderWidth_ : 0);
}

void CToggleButton::setOutlineWidth(CGFloat width) {
  outlineWidth_ = width;
  if (auto track = backVw->layer()) track->setBorderWidth(width);
  // The outline width also sets the knob's size and end positions, hence the relayout. The refresh
  // also gives the track its on-state border again when the switch is on.
  refreshAppearance(true);
}

void CToggleButton::setRadius(CGFloat radius) {
  radius_ = radius;
  // The radius affects only the layers' corners, so the constraints can stay.
  refreshAppearance(false);
}

void CToggleButton::setOutlineColor(NSColor color) {
  outlineColor_ = std::move(color);
  // The outline shows in the off state only; the on state shows fillColor.
  if (auto track = backVw->layer(); track && !isOn_) track->setBorderColor(outlineColor_.CGColor());
}

void CToggleButton::setFillColor(NSColor color) {
  fillColor_ = std::move(color);
  if (auto track = backVw->layer(); track && isOn_) track->setBorderColor(fillColor_.CGColor());
}

void CToggleButton::setToggleColor(NSColor color) {
  toggleColor_ = std::move(color);
  circle->setWantsLayer(true);
  circle->layer()->setBackgroundColor(toggleColor_.CGColor());
}

void CToggleButton::setBackColor(NSColor color) {
  backColor_ = std::move(color);
  backVw->setWantsLayer(true);
  backVw->layer()->setBackgroundColor(backColor_.CGColor());
}

bool CToggleButton::setValueForKey(const std::string& key, const Value& value) {
  using BoolSetter = void (CToggleButton::*)(bool);
  using NumberSetter = void (CToggleButton::*)(CGFloat);
  using ColorSetter = void (CToggleButton::*)(NSColor);
  // The first group that accepts the key ends the chain. A key of another name, or one whose value
  // has the wrong type, falls through to the base class.
  return setArchived<BoolSetter>(*this, key, value,
                                 {{"isOn", &CToggleButton::setIsOn},
                                  {"hasToggleBorder", &CToggleButton::setHasToggleBorder}},
                                 [](const Value& v) { return v.asBool(); }) ||
         setArchived<NumberSetter>(*this, key, value,
                                   {{"outlineWidth", &CToggleButton::setOutlineWidth},
                                    {"toggleBorderWidth", &CToggleButton::setToggleBorderWidth},
                                    {"radius", &CToggleButton::setRadius}},
                                   archivedNumber) ||
         setArchived<ColorSetter>(*this, key, value,
                                  {{"outlineColor", &CToggleButton::setOutlineColor},
                                   {"fillColor", &CToggleButton::setFillColor},
                                   {"toggleColor", &CToggleButton::setToggleColor},
                                   {"backColor", &CToggleButton::setBackColor}},
                                  NSColor::colorWithArchivedValue) ||
         NSView::setValueForKey(key, value);
}

void CToggleButton::mouseDown(const std::shared_ptr<NSEvent>&) {
  if (statetag != kMouseHandlingOff) animatePress();
}

void CToggleButton::mouseUp(const std::shared_ptr<NSEvent>&) {
  if (statetag == kMouseHandlingOff) return;
  // The flip comes before the animation and the post, since both read isOn_. It bypasses setIsOn,
  // which posts nothing.
  isOn_ = !isOn_;
  animateToState();
  // Observers run now, while the knob slides, and see the new state.
  NSNotificationCenter::defaultCenter()->postNotificationName(
      kNotificationToggle, nullptr,
      Value::Dictionary{{kToggleKeyIsOn, Value(isOn_)}, {kToggleKeyIndex, Value(statetag)}});
}

void CToggleButton::keyDown(const std::shared_ptr<NSEvent>& event) {
  const NSEventModifierFlags shortcut =
      NSEventModifierFlagControl | NSEventModifierFlagOption | NSEventModifierFlagCommand;
  // Shift is not among the excluded modifiers, so Shift-Space flips the switch too. Other keys go
  // on to the base class.
  if (event->keyCode() == kVK_Space && !(event->modifierFlags() & shortcut)) {
    mouseDown(event);
    mouseUp(event);
    return;
  }
  NSView::keyDown(event);
}

// Only the width and, in the on state, the left edge change here; animateToState undoes both on
// release. With the defaults the knob grows from 12 to 15 points.
void CToggleButton::animatePress() {
  const CGFloat on = onPosition();
  const CGFloat side = knobSide();
  NSAnimationContext::runAnimationGroup([&](NSAnimationContext& context) {
    context.setDuration(kAnimationDuration);
    context.setAllowsImplicitAnimation(true);
    replaceConstraint(widthConstraint, circle->widthAnchor(), side * (1 + kPressStretch));
    // On, the knob keeps its right edge and grows to the left; off, it grows to the right.
    if (isOn_ && leftConstraint) leftConstraint->setConstant(on - kPressStretch * side);
    animator().layoutSubtreeIfNeeded();
  });
}

void CToggleButton::animateToState() {
  setAcceptsTouchEvents(false);
  const CGFloat on = onPosition();
  // A weak reference keeps a running animation from prolonging the switch's life; the completion
  // does nothing if the switch is gone.
  std::weak_ptr<CToggleButton> weakSelf = self_ptr(this);
  NSAnimationContext::runAnimationGroup(
      [&](NSAnimationContext& context) {
        context.setDuration(kAnimationDuration);
        context.setAllowsImplicitAnimation(true);
        if (auto track = backVw->animator().layer()) {
          track->setBorderWidth(trackBorderWidth());
          track->setBorderColor(trackBorderColor().CGColor());
        }
        // Takes back the widening from animatePress; after a change from code the width is simply
        // set to the same value.
        replaceConstraint(widthConstraint, circle->widthAnchor(), knobSide());
        if (leftConstraint) leftConstraint->setConstant(isOn_ ? on : offPosition());
        animator().layoutSubtreeIfNeeded();
      },
      [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->setAcceptsTouchEvents(true);
        // Passes the state at completion time, not the one that started the animation, so if the
        // state changes again meanwhile, the callback gets the newer one.
        if (self->callback) (*self->callback)(self->isOn_);
      });
}
