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
                     CGFloat constant)
      : firstItem_(firstItem),
        firstAttribute_(firstAttribute),
        secondItem_(secondItem),
        secondAttribute_(secondAttribute),
        constant_(constant) {}

  static void activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& list);

  std::shared_ptr<NSView> firstItem() const { return firstItem_.lock(); }
  NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
  // nullptr for a constraint to a constant.
  std::shared_ptr<NSView> secondItem() const { return secondItem_.lock(); }
  NSLayoutAttribute secondAttribute() const { return secondAttribute_; }

  CGFloat constant() const { return constant_; }
  void setConstant(CGFloat constant) { constant_ = constant; }

  bool isActive() const { return holder_.lock() != nullptr; }
  // Activating needs a common ancestor of both views; without one the constraint stays inactive.
  void setActive(bool active);

 private:
  std::weak_ptr<NSView> firstItem_;
  NSLayoutAttribute firstAttribute_;
  std::weak_ptr<NSView> secondItem_;
  NSLayoutAttribute secondAttribute_;
  CGFloat constant_;
  std::weak_ptr<NSView> holder_;
};

// One attribute of a view, from which constraints are made. AnchorType keeps the axes apart:
// a horizontal anchor only relates to horizontal anchors.
template <class AnchorType>
class NSLayoutAnchor {
 public:
  NSLayoutAnchor(std::weak_ptr<NSView> item, NSLayoutAttribute attribute)
      : item_(std::move(item)), attribute_(attribute) {}

  std::shared_ptr<NSView> item() const { return item_.lock(); }
  NSLayoutAttribute attribute() const { return attribute_; }

  std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const AnchorType& anchor) const {
    return constraintEqualToAnchor(anchor, 0);
  }
  std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const AnchorType& anchor,
                                                              CGFloat constant) const {
    return std::make_shared<NSLayoutConstraint>(item(), attribute_, anchor.item(),
                                                anchor.attribute(), constant);
  }

 private:
  std::weak_ptr<NSView> item_;
  NSLayoutAttribute attribute_;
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

  std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const {
    return std::make_shared<NSLayoutConstraint>(item(), attribute(), nullptr,
                                                NSLayoutAttribute::NotAnAttribute, constant);
  }
};

}  // namespace mac
