/*
 * Describes equalities between view attributes and files each active one with a view that covers
 * both sides. Anchors pair a view with one of its attributes and act as factories; the constraints
 * they make stay inactive until setActive or activateConstraints is called. Activation picks the
 * holder, adds the constraint to that view's list and remembers the holder. Anchors and
 * constraints refer to views weakly, so neither keeps a view alive.
 */
#include "platform/layout_constraint.h"

#include <algorithm>

#include "platform/model/view.h"

namespace mac {

struct NSLayoutConstraint::State {
  std::weak_ptr<NSView> firstItem;
  NSLayoutAttribute firstAttribute;
  std::weak_ptr<NSView> secondItem;
  // NotAnAttribute marks a constraint against a constant, which has no second view.
  NSLayoutAttribute secondAttribute;
  CGFloat constant;
  // The view that holds the constraint while it is active.
  std::weak_ptr<NSView> holder;
};

template <class AnchorType>
struct NSLayoutAnchor<AnchorType>::State {
  std::weak_ptr<NSView> item;
  NSLayoutAttribute attribute;
};

namespace {

// The nearest view that is, or is an ancestor of, both views.
std::shared_ptr<NSView> nearestCommonAncestor(const std::shared_ptr<NSView>& first,
                                              const std::shared_ptr<NSView>& second) {
  if (!second) return nullptr;
  // Candidates are tried from first upwards, so the first match is the nearest. For siblings a and
  // b in p, a is not found on the way up from b, and then p is. If first contains second, it is
  // returned at once.
  for (auto candidate = first; candidate; candidate = candidate->superview()) {
    for (auto view = second; view; view = view->superview()) {
      if (view == candidate) return candidate;
    }
  }
  return nullptr;
}

}  // namespace

NSLayoutConstraint::NSLayoutConstraint(const std::shared_ptr<NSView>& firstItem,
                                       NSLayoutAttribute firstAttribute,
                                       const std::shared_ptr<NSView>& secondItem,
                                       NSLayoutAttribute secondAttribute, CGFloat constant)
    : state_(std::make_unique<State>(
          State{firstItem, firstAttribute, secondItem, secondAttribute, constant, {}})) {}

NSLayoutConstraint::~NSLayoutConstraint() = default;

void NSLayoutConstraint::activateConstraints(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& list) {
  // Each constraint is handled separately: one that finds no holder stays inactive and the rest
  // are still activated.
  for (const auto& constraint : list) constraint->setActive(true);
}

std::shared_ptr<NSView> NSLayoutConstraint::firstItem() const {
  return state_->firstItem.lock();
}

NSLayoutAttribute NSLayoutConstraint::firstAttribute() const {
  return state_->firstAttribute;
}

std::shared_ptr<NSView> NSLayoutConstraint::secondItem() const {
  return state_->secondItem.lock();
}

NSLayoutAttribute NSLayoutConstraint::secondAttribute() const {
  return state_->secondAttribute;
}

CGFloat NSLayoutConstraint::constant() const {
  return state_->constant;
}

void NSLayoutConstraint::setConstant(CGFloat constant) {
  state_->constant = constant;
}

// Turns false by itself once the holder is destroyed, as the link to it is weak.
bool NSLayoutConstraint::isActive() const {
  return state_->holder.lock() != nullptr;
}

void NSLayoutConstraint::setActive(bool active) {
  // Keeps an active constraint from being filed twice, and ensures that the deactivation below has
  // a live holder to lock.
  if (active == isActive()) return;
  if (!active) {
    // The holder may have had the last reference.
    auto self = self_ptr(this);
    std::erase(NSView::State::of(*state_->holder.lock()).constraints, self);
    state_->holder.reset();
    return;
  }
  auto first = firstItem();
  // With its first view gone the constraint stays inactive, and the caller is not told; isActive
  // shows the outcome.
  if (!first) return;
  const bool toConstant = state_->secondAttribute == NSLayoutAttribute::NotAnAttribute;
  // A width of 100 concerns one view, which holds the constraint itself. A constraint between two
  // views goes to their nearest common ancestor; views in separate trees have none, so they must
  // be in one hierarchy before activation.
  auto holder = toConstant ? first : nearestCommonAncestor(first, secondItem());
  if (!holder) return;
  NSView::State::of(*holder).constraints.push_back(self_ptr(this));
  state_->holder = holder;
}

template <class AnchorType>
NSLayoutAnchor<AnchorType>::NSLayoutAnchor(std::weak_ptr<NSView> item, NSLayoutAttribute attribute)
    : state_(std::make_unique<State>(State{std::move(item), attribute})) {}

// The state is duplicated, since a unique_ptr cannot be copied; the two anchors are independent
// afterwards but refer to the same view.
template <class AnchorType>
NSLayoutAnchor<AnchorType>::NSLayoutAnchor(const NSLayoutAnchor& other)
    : state_(std::make_unique<State>(*other.state_)) {}

template <class AnchorType>
NSLayoutAnchor<AnchorType>& NSLayoutAnchor<AnchorType>::operator=(const NSLayoutAnchor& other) {
  *state_ = *other.state_;
  return *this;
}

template <class AnchorType>
NSLayoutAnchor<AnchorType>::~NSLayoutAnchor() = default;

template <class AnchorType>
std::shared_ptr<NSView> NSLayoutAnchor<AnchorType>::item() const {
  return state_->item.lock();
}

template <class AnchorType>
NSLayoutAttribute NSLayoutAnchor<AnchorType>::attribute() const {
  return state_->attribute;
}

template <class AnchorType>
std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor<AnchorType>::constraintEqualToAnchor(
    const AnchorType& anchor) const {
  return constraintEqualToAnchor(anchor, 0);
}

template <class AnchorType>
std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor<AnchorType>::constraintEqualToAnchor(
    const AnchorType& anchor, CGFloat constant) const {
  // The views are looked up now. If one has already been destroyed, the constraint is still made,
  // with a null item, and cannot be activated.
  return std::make_shared<NSLayoutConstraint>(item(), state_->attribute, anchor.item(),
                                              anchor.attribute(), constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintEqualToConstant(
    CGFloat constant) const {
  return std::make_shared<NSLayoutConstraint>(item(), attribute(), nullptr,
                                              NSLayoutAttribute::NotAnAttribute, constant);
}

// The anchor template's members are defined in this source file, so each anchor type needs an
// instantiation here for other sources to link against.
template class NSLayoutAnchor<NSLayoutXAxisAnchor>;
template class NSLayoutAnchor<NSLayoutYAxisAnchor>;
template class NSLayoutAnchor<NSLayoutDimension>;

}  // namespace mac
