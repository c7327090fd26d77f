// The constraint solver behind layoutSubtreeIfNeeded: equalities only, solved by propagation.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "platform/model/animatable_change.h"
#include "platform/model/host_contract.h"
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

// The sum of coefficient × unknown over the terms equals `value`. A constraint between two
// attributes of views has at most four terms, so they are kept in place.
struct Equation {
  std::array<Term, 4> terms;
  std::size_t termCount = 0;
  double value = 0;

  void add(Term term) { terms[termCount++] = term; }
  const Term* begin() const { return terms.data(); }
  const Term* end() const { return terms.data() + termCount; }
};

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
  explicit LayoutSystem(const std::shared_ptr<NSView>& root) {
    const std::size_t count = treeSize(*root);
    views_.reserve(count);
    parents_.reserve(count);
    absolute_.reserve(count);
    indexes_.reserve(count);
    collect(root, std::nullopt);
    std::sort(indexes_.begin(), indexes_.end());
    values_.resize(views_.size() * kUnknownsPerView);
    std::size_t constraints = 0;
    for (const auto& view : views_) constraints += view->constraints().size();
    equations_.reserve(views_.size() * kUnknownsPerView + constraints);
    for (std::size_t view = 0; view < views_.size(); ++view) addFrameEquations(view);
    for (const auto& view : views_) {
      for (const auto& constraint : view->constraints()) addConstraint(*constraint);
    }
  }

  // Solves as passes over the equations in order would: each pass solves every equation left
  // with one unknown, in turn, and when a pass solves nothing the first unsolved unknown
  // (ancestors first, a view's origin before its size) keeps its current value. Rather than
  // pass over all equations again, it visits only those an unknown just solved left with one
  // unknown, at the place the passes would reach them.
  void solve() {
    // Per unknown, the equations of its terms: those of unknown u at
    // occurrences_[firstOccurrence_[u]] up to occurrences_[firstOccurrence_[u + 1]].
    openTerms_.assign(equations_.size(), 0);
    firstOccurrence_.assign(values_.size() + 1, 0);
    for (const Equation& equation : equations_) {
      for (const Term& term : equation) ++firstOccurrence_[term.unknown + 1];
    }
    for (std::size_t unknown = 0; unknown < values_.size(); ++unknown) {
      firstOccurrence_[unknown + 1] += firstOccurrence_[unknown];
    }
    occurrences_.resize(firstOccurrence_.back());
    std::vector<std::size_t> filled(firstOccurrence_.begin(), firstOccurrence_.end() - 1);
    std::vector<Visit> due;
    due.reserve(equations_.size());
    for (std::size_t index = 0; index < equations_.size(); ++index) {
      for (const Term& term : equations_[index]) {
        ++openTerms_[index];
        occurrences_[filled[term.unknown]++] = index;
      }
      if (openTerms_[index] == 1) due.push_back({0, index});
    }
    due_ = decltype(due_)(std::greater<Visit>(), std::move(due));
    std::size_t pass = 0;
    std::size_t firstOpen = 0;
    while (true) {
      while (!due_.empty()) {
        const Visit visit = due_.top();
        due_.pop();
        // An equation whose unknowns are all solved by now is left as it is, satisfied or not.
        if (openTerms_[visit.equation] == 1) solveEquation(visit);
        pass = visit.pass;
      }
      while (firstOpen < values_.size() && values_[firstOpen]) ++firstOpen;
      if (firstOpen == values_.size()) return;
      values_[firstOpen] = currentValue(firstOpen);
      ++pass;
      noteSolved(firstOpen, {pass, 0}, true);
    }
  }

  // Gives the views that follow constraints their solved frames, relative to their superviews.
  void applyFrames() {
    for (std::size_t view = 0; view < views_.size(); ++view) {
      if (views_[view]->translatesAutoresizingMaskIntoConstraints()) continue;
      NSRect frame = solvedRect(view);
      if (parents_[view]) {
        const NSRect parent = solvedRect(*parents_[view]);
        frame.origin.x -= parent.origin.x;
        frame.origin.y -= parent.origin.y;
      }
      if (frame == views_[view]->frame()) continue;
      const NSRect from = views_[view]->frame();
      views_[view]->setFrame(frame);
      ::model::hostContract().noteAnimatableChange(*views_[view], "frame", from);
    }
  }

 private:
  static std::size_t treeSize(const NSView& view) {
    std::size_t size = 1;
    for (const auto& subview : view.subviews()) size += treeSize(*subview);
    return size;
  }

  void collect(const std::shared_ptr<NSView>& view, std::optional<std::size_t> parent) {
    const std::size_t index = views_.size();
    NSRect absolute = view->frame();
    if (parent) {
      absolute.origin.x += absolute_[*parent].origin.x;
      absolute.origin.y += absolute_[*parent].origin.y;
    }
    indexes_.emplace_back(view.get(), index);
    views_.push_back(view);
    parents_.push_back(parent);
    absolute_.push_back(absolute);
    for (const auto& subview : view->subviews()) collect(subview, index);
  }

  static std::size_t unknown(std::size_t view, Unknown which) {
    return view * kUnknownsPerView + which;
  }

  // A view that translates its autoresizing mask keeps its frame within its superview.
  void addFrameEquations(std::size_t view) {
    if (!views_[view]->translatesAutoresizingMaskIntoConstraints()) return;
    const NSRect frame = views_[view]->frame();
    const std::pair<Unknown, double> origins[] = {{kMinX, frame.origin.x}, {kMinY, frame.origin.y}};
    for (const auto& [min, offset] : origins) {
      Equation equation;
      equation.value = offset;
      equation.add({unknown(view, min), 1});
      if (parents_[view]) equation.add({unknown(*parents_[view], min), -1});
      equations_.push_back(equation);
    }
    const std::pair<Unknown, double> sizes[] = {{kWidth, frame.size.width},
                                                {kHeight, frame.size.height}};
    for (const auto& [size, length] : sizes) {
      Equation equation;
      equation.value = length;
      equation.add({unknown(view, size), 1});
      equations_.push_back(equation);
    }
  }

  // first.attribute − second.attribute = constant, or first.attribute = constant.
  void addConstraint(const NSLayoutConstraint& constraint) {
    auto first = indexOf(constraint.firstItem());
    auto firstForm = formOf(constraint.firstAttribute());
    if (!first || !firstForm) return;
    Equation equation;
    equation.value = constraint.constant();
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
    if (form.minCoefficient != 0) {
      equation.add({unknown(view, form.min), sign * form.minCoefficient});
    }
    if (form.sizeCoefficient != 0) {
      const Unknown size = form.min == kMinX ? kWidth : kHeight;
      equation.add({unknown(view, size), sign * form.sizeCoefficient});
    }
  }

  std::optional<std::size_t> indexOf(const std::shared_ptr<NSView>& view) const {
    if (!view) return std::nullopt;
    const NSView* key = view.get();
    auto found = std::lower_bound(indexes_.begin(), indexes_.end(), key,
                                  [](const auto& entry, const NSView* wanted) {
                                    return std::less<const NSView*>()(entry.first, wanted);
                                  });
    if (found == indexes_.end() || found->first != key) return std::nullopt;
    return found->second;
  }

  // An equation with one unknown left, and where the passes reach it.
  struct Visit {
    std::size_t pass;
    std::size_t equation;

    bool operator>(const Visit& other) const {
      return pass != other.pass ? pass > other.pass : equation > other.equation;
    }
  };

  // Solves the one unknown left in the equation.
  void solveEquation(const Visit& visit) {
    const Equation& equation = equations_[visit.equation];
    double rest = equation.value;
    const Term* open = nullptr;
    for (const Term& term : equation) {
      if (values_[term.unknown]) {
        rest -= term.coefficient * *values_[term.unknown];
      } else {
        open = &term;
      }
    }
    values_[open->unknown] = rest / open->coefficient;
    noteSolved(open->unknown, visit, false);
  }

  // Equations the solved unknown leaves with one unknown are visited later in the same pass
  // when they come after `at`, in the next pass otherwise; `fromStart` is a pass not begun.
  void noteSolved(std::size_t unknown, const Visit& at, bool fromStart) {
    for (std::size_t occurrence = firstOccurrence_[unknown];
         occurrence < firstOccurrence_[unknown + 1]; ++occurrence) {
      const std::size_t index = occurrences_[occurrence];
      if (--openTerms_[index] != 1) continue;
      const bool thisPass = fromStart || index > at.equation;
      due_.push({thisPass ? at.pass : at.pass + 1, index});
    }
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

  NSRect solvedRect(std::size_t view) const {
    return NSMakeRect(*values_[unknown(view, kMinX)], *values_[unknown(view, kMinY)],
                      *values_[unknown(view, kWidth)], *values_[unknown(view, kHeight)]);
  }

  std::vector<std::shared_ptr<NSView>> views_;  // the tree, ancestors first
  std::vector<std::optional<std::size_t>> parents_;
  std::vector<NSRect> absolute_;  // the current frames in the root's coordinates
  std::vector<std::pair<const NSView*, std::size_t>> indexes_;  // by view, for lookups
  std::vector<std::optional<double>> values_;
  std::vector<Equation> equations_;
  std::vector<std::size_t> openTerms_;  // per equation, its unsolved terms
  std::vector<std::size_t> firstOccurrence_;
  std::vector<std::size_t> occurrences_;
  std::priority_queue<Visit, std::vector<Visit>, std::greater<Visit>> due_;
};

}  // namespace

void NSView::layoutSubtreeIfNeeded() {
  auto root = self_ptr(this);
  while (auto parent = root->superview()) root = parent;
  LayoutSystem system(root);
  system.solve();
  system.applyFrames();
}

void NSViewAnimator::layoutSubtreeIfNeeded() {
  ::model::AnimatorScope animator;
  view_->layoutSubtreeIfNeeded();
}
