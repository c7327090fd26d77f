#pragma once

#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/ns_object.h"

namespace mac {

class NSView;

enum class NSLayoutAttribute {
  NotAnAttribute = 0,
  Left = 1,
  Right = 2,
  Top = 3,
  Bottom = 4,
  Width = 7,
  Height = 8,
  CenterX = 9,
  CenterY = 10,
};

// An equality between two attributes of views, firstItem.firstAttribute == secondItem.
// secondAttribute + constant, or between one attribute and a constant. Active constraints are
// held by the nearest common ancestor of their views; layoutSubtreeIfNeeded solves the frames.
class NSLayoutConstraint : public NSObject {
 public:
  NSLayoutConstraint(const std::shared_ptr<NSView>& firstItem, NSLayoutAttribute firstAttribute,
                     const std::shared_ptr<NSView>& secondItem, NSLayoutAttribute secondAttribute,
                     CGFloat constant);
  ~NSLayoutConstraint() override;

  static void activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& list);

  std::shared_ptr<NSView> firstItem() const;
  NSLayoutAttribute firstAttribute() const;
  // nullptr for a constraint to a constant.
  std::shared_ptr<NSView> secondItem() const;
  NSLayoutAttribute secondAttribute() const;

  CGFloat constant() const;
  void setConstant(CGFloat constant);

  bool isActive() const;
  // Activating needs a common ancestor of both views; without one the constraint stays inactive.
  void setActive(bool active);

  // What the host keeps for the constraint; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

// One attribute of a view, from which constraints are made. AnchorType keeps the axes apart:
// a horizontal anchor only relates to horizontal anchors. The model defines the members for
// the three anchor types below.
template <class AnchorType>
class NSLayoutAnchor {
 public:
  NSLayoutAnchor(std::weak_ptr<NSView> item, NSLayoutAttribute attribute);
  NSLayoutAnchor(const NSLayoutAnchor& other);
  NSLayoutAnchor& operator=(const NSLayoutAnchor& other);
  ~NSLayoutAnchor();

  std::shared_ptr<NSView> item() const;
  NSLayoutAttribute attribute() const;

  std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const AnchorType& anchor) const;
  std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const AnchorType& anchor,
                                                              CGFloat constant) const;

  // What the host keeps for the anchor; the shared model defines it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

class NSLayoutXAxisAnchor : public NSLayoutAnchor<NSLayoutXAxisAnchor> {
 public:
  using NSLayoutAnchor::NSLayoutAnchor;
};

class NSLayoutYAxisAnchor : public NSLayoutAnchor<NSLayoutYAxisAnchor> {
 public:
  using NSLayoutAnchor::NSLayoutAnchor;
};

class NSLayoutDimension : public NSLayoutAnchor<NSLayoutDimension> {
 public:
  using NSLayoutAnchor::NSLayoutAnchor;

  std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const;
};

extern template class NSLayoutAnchor<NSLayoutXAxisAnchor>;
extern template class NSLayoutAnchor<NSLayoutYAxisAnchor>;
extern template class NSLayoutAnchor<NSLayoutDimension>;

}  // namespace mac
