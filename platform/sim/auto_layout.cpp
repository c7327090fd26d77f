// The constraint solver behind layoutSubtreeIfNeeded: equalities only, solved by propagation.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/sim/animation_context.h"
#include "platform/view.h"

using namespace mac;

namespace {

// Each view has four unknowns, in the coordinates of the tree's root: per axis its minimum
// (left or bottom) and its size.
enum Unknown : std::size_t { kMinX, kWidth, kMinY, kHeight, kUnknownsPerView };

struct Term {
  std::size_t unknown;
  double coefficient;
};

// The sum of coefficient × unknown over the terms equals `value`.
struct Equation {
  std::vector<Term> terms;
  double value;
};

// An attribute as a weighted sum of one axis's two unknowns: minCoefficient × minimum +
// sizeCoefficient × size. For a view with minimum x 10 and width 40, Right is 10 + 40 = 50 and
// CenterX is 10 + 0.5 × 40 = 30.
struct AttributeForm {
  Unknown min;
  double minCoefficient;
  double sizeCoefficient;
};

std::optional<AttributeForm> formOf(NSLayoutAttribute attribute) {
  switch (attribute) {
    case NSLayoutAttribute::Left:
      return AttributeForm{kMinX, 1, 0};
    case NSLayoutAttribute::Right:
      return AttributeForm{kMinX, 1, 1};
    case NSLayoutAttribute::CenterX:
      return AttributeForm{kMinX, 1, 0.5};
    case NSLayoutAttribute::Width:
      // With a minimum coefficient of 0, kMinX only tells the axis here: addTerms derives kWidth
      // from it.
      return AttributeForm{kMinX, 0, 1};
    case NSLayoutAttribute::Bottom:
      return AttributeForm{kMinY, 1, 0};
    case NSLayoutAttribute::Top:
      return AttributeForm{kMinY, 1, 1};
    case NSLayoutAttribute::CenterY:
      return AttributeForm{kMinY, 1, 0.5};
    case NSLayoutAttribute::Height:
      return AttributeForm{kMinY, 0, 1};
    case NSLayoutAttribute::NotAnAttribute:
      break;
  }
  return std::nullopt;
}

class LayoutSystem {
 public:
  // The order matters: collect must number the views before an equation can name their unknowns.
  // Equations are also tried in the order they are added, so where two of them conflict, the one
  // that solves the unknown first wins and the other stays unsatisfied.
  explicit LayoutSystem(const std::shared_ptr<NSView>& root) {
    collect(root, std::nullopt);
    values_.resize(views_.size() * kUnknownsPerView);
    for (std::size_t view = 0; view < views_.size(); ++view) addFrameEquations(view);
    for (const auto& view : views_) {
      for (const auto& constraint : view->constraints()) addConstraint(*constraint);
    }
  }

  // Ends because each round fills at least one empty value and none is ever emptied. A fallback
  // fills just one, then the equations get another try. A view held only by Right = 200, now at x
  // 20, keeps minimum x 20, and the next pass gives it the width 200 − 20 = 180.
  void solve() {
    while (true) {
      if (solveEquationsWithOneUnknown()) continue;
      // Stuck: the first unsolved unknown (ancestors first, a view's origin before its size)
      // keeps its current value.
      auto open = std::find(values_.begin(), values_.end(), std::nullopt);
      if (open == values_.end()) return;
      *open = currentValue(static_cast<std::size_t>(open - values_.begin()));
    }
  }

  // Gives the views that follow constraints their solved frames, relative to their superviews.
  void applyFrames() {
    for (std::size_t view = 0; view < views_.size(); ++view) {
      if (views_[view]->translatesAutoresizingMaskIntoConstraints()) continue;
      NSRect frame = solvedRect(view);
      if (parents_[view]) {
        // The superview's solved rectangle, not its current frame: it may move in this same
        // layout, and the offset must be measured from where it ends up.
        const NSRect parent = solvedRect(*parents_[view]);
        frame.origin.x -= parent.origin.x;
        frame.origin.y -= parent.origin.y;
      }
      // A view already in place is neither set nor noted, so it gives no change to animate.
      if (frame == views_[view]->frame()) continue;
      // Read before setFrame, since the note needs the frame the view had before.
      const NSRect from = views_[view]->frame();
      views_[view]->setFrame(frame);
      sim::noteAnimatableChange(*views_[view], "frame", from);
    }
  }

 private:
  // Walks the tree depth first. A superview's entry in absolute_ is complete before its subviews
  // add their own origins to it: a view at x 5 in a superview at absolute x 20 gets 25. The four
  // containers filled here must stay in step, as one index serves them all.
  void collect(const std::shared_ptr<NSView>& view, std::optional<std::size_t> parent) {
    const std::size_t index = views_.size();
    NSRect absolute = view->frame();
    if (parent) {
      absolute.origin.x += absolute_[*parent].origin.x;
      absolute.origin.y += absolute_[*parent].origin.y;
    }
    indexes_[view.get()] = index;
    views_.push_back(view);
    parents_.push_back(parent);
    absolute_.push_back(absolute);
    for (const auto& subview : view->subviews()) collect(subview, index);
  }

  // Four consecutive slots of values_ belong to each view: view 2's kMinY is 2 × 4 + 2 = 10.
  // currentValue takes such an index apart again by division and remainder.
  static std::size_t unknown(std::size_t view, Unknown which) {
    return view * kUnknownsPerView + which;
  }

  // A view that translates its autoresizing mask keeps its frame within its superview.
  void addFrameEquations(std::size_t view) {
    if (!views_[view]->translatesAutoresizingMaskIntoConstraints()) return;
    const NSRect frame = views_[view]->frame();
    const std::pair<Unknown, double> origins[] = {{kMinX, frame.origin.x}, {kMinY, frame.origin.y}};
    for (const auto& [min, offset] : origins) {
      Equation equation{{{unknown(view, min), 1}}, offset};
      // A view at x 5 in its superview gives view.minX − superview.minX = 5, so it moves along
      // when the superview does. The root has no such term and is pinned to its own origin.
      if (parents_[view]) equation.terms.push_back({unknown(*parents_[view], min), -1});
      equations_.push_back(equation);
    }
    equations_.push_back({{{unknown(view, kWidth), 1}}, frame.size.width});
    equations_.push_back({{{unknown(view, kHeight), 1}}, frame.size.height});
  }

  // first.attribute − second.attribute = constant, or first.attribute = constant.
  void addConstraint(const NSLayoutConstraint& constraint) {
    auto first = indexOf(constraint.firstItem());
    auto firstForm = formOf(constraint.firstAttribute());
    // A constraint is dropped whole when an item lies outside this tree or an attribute has no
    // form. Nothing is added to equations_ until both sides are known to be usable.
    if (!first || !firstForm) return;
    Equation equation{{}, constraint.constant()};
    addTerms(equation, *first, *firstForm, 1);
    if (constraint.secondAttribute() != NSLayoutAttribute::NotAnAttribute) {
      auto second = indexOf(constraint.secondItem());
      auto secondForm = formOf(constraint.secondAttribute());
      if (!second || !secondForm) return;
      addTerms(equation, *second, *secondForm, -1);
    }
    equations_.push_back(equation);
  }

  void addTerms(Equation& equation, std::size_t view, const AttributeForm& form, double sign) {
    // Terms with coefficient 0 are left out. One would count as an open unknown though it has no
    // influence, and solving for it would divide by zero.
    if (form.minCoefficient != 0) {
      equation.terms.push_back({unknown(view, form.min), sign * form.minCoefficient});
    }
    if (form.sizeCoefficient != 0) {
      const Unknown size = form.min == kMinX ? kWidth : kHeight;
      equation.terms.push_back({unknown(view, size), sign * form.sizeCoefficient});
    }
  }

  std::optional<std::size_t> indexOf(const std::shared_ptr<NSView>& view) const {
    if (!view) return std::nullopt;
    auto found = indexes_.find(view.get());
    if (found == indexes_.end()) return std::nullopt;
    return found->second;
  }

  // One pass over the equations; true when it solved anything. An equation whose unknowns are
  // all solved already is left as it is, satisfied or not.
  bool solveEquationsWithOneUnknown() {
    bool solvedAny = false;
    // A value found here serves the later equations of the same pass; the earlier ones see it in
    // the next.
    for (const Equation& equation : equations_) {
      double rest = equation.value;
      const Term* open = nullptr;
      int openCount = 0;
      for (const Term& term : equation.terms) {
        if (values_[term.unknown]) {
          rest -= term.coefficient * *values_[term.unknown];
        } else {
          open = &term;
          ++openCount;
        }
      }
      if (openCount != 1) continue;
      // For minX + 0.5 × width = 150 with width 100 already solved, rest is 150 − 50 = 100, so
      // minX becomes 100 / 1 = 100.
      values_[open->unknown] = rest / open->coefficient;
      solvedAny = true;
    }
    return solvedAny;
  }

  double currentValue(std::size_t index) const {
    const NSRect& frame = absolute_[index / kUnknownsPerView];
    switch (index % kUnknownsPerView) {
      case kMinX:
        return frame.origin.x;
      case kWidth:
        return frame.size.width;
      case kMinY:
        return frame.origin.y;
      default:
        return frame.size.height;
    }
  }

  // Needs solve() to have finished: the values are dereferenced unchecked.
  NSRect solvedRect(std::size_t view) const {
    return NSMakeRect(*values_[unknown(view, kMinX)], *values_[unknown(view, kMinY)],
                      *values_[unknown(view, kWidth)], *values_[unknown(view, kHeight)]);
  }

  std::vector<std::shared_ptr<NSView>> views_;  // the tree, ancestors first
  std::vector<std::optional<std::size_t>> parents_;
  std::vector<NSRect> absolute_;  // the current frames in the root's coordinates
  std::unordered_map<const NSView*, std::size_t> indexes_;
  // Indexed by unknown(); empty until solved.
  std::vector<std::optional<double>> values_;
  std::vector<Equation> equations_;
};

}  // namespace

// Lays out the whole tree, not just this view's part of it: a constraint may tie the view to an
// ancestor or to a view in another branch, and those must be in the same system to be solved.
void NSView::layoutSubtreeIfNeeded() {
  auto root = self_ptr(this);
  while (auto parent = root->superview()) root = parent;
  LayoutSystem system(root);
  system.solve();
  system.applyFrames();
}

// The scope must outlive the call, since applyFrames notes the frame changes while it runs.
void NSViewAnimator::layoutSubtreeIfNeeded() {
  sim::AnimatorScope animator;
  view_->layoutSubtreeIfNeeded();
}
