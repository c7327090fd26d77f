#include "platform/layout_constraint.h"

#include <algorithm>

#include "platform/view.h"

using namespace mac;

namespace {

// The nearest view that is, or is an ancestor of, both views.
std::shared_ptr<NSView> nearestCommonAncestor(const std::shared_ptr<NSView>& first,
                                              const std::shared_ptr<NSView>& second) {
  if (!second) return nullptr;
  for (auto candidate = first; candidate; candidate = candidate->superview()) {
    for (auto view = second; view; view = view->superview()) {
      if (view == candidate) return candidate;
    }
  }
  return nullptr;
}

}  // namespace

void NSLayoutConstraint::activateConstraints(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& list) {
  for (const auto& constraint : list) constraint->setActive(true);
}

void NSLayoutConstraint::setActive(bool active) {
  if (active == isActive()) return;
  if (!active) {
    // The holder may have had the last reference.
    auto self = self_ptr(this);
    std::erase(holder_.lock()->constraints_, self);
    holder_.reset();
    return;
  }
  auto first = firstItem();
  if (!first) return;
  const bool toConstant = secondAttribute_ == NSLayoutAttribute::NotAnAttribute;
  auto holder = toConstant ? first : nearestCommonAncestor(first, secondItem());
  if (!holder) return;
  holder->constraints_.push_back(self_ptr(this));
  holder_ = holder;
}
