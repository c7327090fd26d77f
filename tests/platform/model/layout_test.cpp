/*
 * Exercises constraint layout and animation groups on a small tree of views in a simulated app.
 * Constraints only record what is wanted; frames change when layoutSubtreeIfNeeded runs, so the
 * tests activate, lay out and then compare frames. The animation tests use the world's clock: they
 * make changes inside or outside a group, look at the running animations, and wait for the
 * duration to pass. Work on views goes through act.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/animation_context.h"
#include "platform/layout_constraint.h"
#include "platform/sim/animation_context.h"
#include "platform/view.h"
#include "tests/support/app_world.h"
#include "tests/support/mac_printers.h"

using namespace mac;

namespace {

// A root view with a panel at (50, 60) of 200 × 100 that keeps its frame, and inside it a
// view that follows constraints.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world->launchApp();
    world->act([&] {
      root = std::make_shared<NSView>(NSMakeRect(0, 0, 400, 300));
      panel = std::make_shared<NSView>(NSMakeRect(50, 60, 200, 100));
      // Four different numbers, so that a value the layout left alone can be told from one it
      // solved.
      child = std::make_shared<NSView>(NSMakeRect(1, 2, 3, 4));
      root->addSubview(panel);
      panel->addSubview(child);
      // Only now do constraints decide the child's frame. The root and the panel keep the default
      // and hold on to the frames given here.
      child->setTranslatesAutoresizingMaskIntoConstraints(false);
    });
  }

  void act(const std::function<void()>& action) { world->act(action); }

  AppWorld world;
  std::shared_ptr<NSView> root, panel, child;
};

TEST_F(LayoutTest, SolvesFramesRelativeToTheSuperviewAcrossViews) {
  std::shared_ptr<NSView> knob;
  act([&] {
    knob = std::make_shared<NSView>();
    child->addSubview(knob);
    knob->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSLayoutConstraint::activateConstraints({
        child->leftAnchor().constraintEqualToAnchor(panel->leftAnchor(), 10),
        panel->rightAnchor().constraintEqualToAnchor(child->rightAnchor(), 20),
        child->topAnchor().constraintEqualToAnchor(panel->topAnchor(), -5),
        child->heightAnchor().constraintEqualToConstant(30),
        knob->centerXAnchor().constraintEqualToAnchor(child->centerXAnchor()),
        knob->centerYAnchor().constraintEqualToAnchor(child->centerYAnchor()),
        knob->widthAnchor().constraintEqualToConstant(40),
        knob->heightAnchor().constraintEqualToAnchor(child->heightAnchor(), -10),
    });
    // The call is made on the innermost view, yet the child has to be solved with it, because the
    // knob's centre and height depend on the child's.
    knob->layoutSubtreeIfNeeded();
  });
  EXPECT_EQ(panel->frame(), NSMakeRect(50, 60, 200, 100));
  // Left is 10 and right is 200 - 20 = 180, so the width is 170. Coordinates grow upwards: the top
  // is 100 - 5 = 95, and 95 - 30 gives y = 65.
  EXPECT_EQ(child->frame(), NSMakeRect(10, 65, 170, 30));
  // In the child's coordinates the centre is (85, 15). The height is 30 - 10 = 20, so the origin
  // is 85 - 40 / 2 = 65 and 15 - 20 / 2 = 5.
  EXPECT_EQ(knob->frame(), NSMakeRect(65, 5, 40, 20));
}

TEST_F(LayoutTest, UnconstrainedValuesAndTranslatingViewsKeepTheirFrames) {
  act([&] {
    child->widthAnchor().constraintEqualToConstant(50)->setActive(true);
    // The panel keeps its frame: its autoresizing mask wins over the constraint.
    panel->widthAnchor().constraintEqualToConstant(10)->setActive(true);
    root->layoutSubtreeIfNeeded();
  });
  // Only the width is constrained; x, y and height stay at 1, 2 and 4.
  EXPECT_EQ(child->frame(), NSMakeRect(1, 2, 50, 4));
  EXPECT_EQ(panel->frame(), NSMakeRect(50, 60, 200, 100));
}

TEST_F(LayoutTest, ConstraintsApplyWhileActiveWithTheirCurrentConstant) {
  std::shared_ptr<NSLayoutConstraint> left, width, stranger;
  act([&] {
    left = child->leftAnchor().constraintEqualToAnchor(panel->leftAnchor(), 10);
    width = child->widthAnchor().constraintEqualToConstant(50);
    NSLayoutConstraint::activateConstraints({left, width});
    // The constant is changed after activation but before the layout, which has to use 25 and not
    // the 10 it was made with.
    left->setConstant(25);
    child->layoutSubtreeIfNeeded();
  });
  EXPECT_EQ(child->frame(), NSMakeRect(25, 2, 50, 4));
  act([&] {
    // The old width goes first, because 50 and 70 cannot both hold.
    width->setActive(false);
    child->widthAnchor().constraintEqualToConstant(70)->setActive(true);
    // Views of two trees have no common ancestor: the constraint cannot be active.
    auto elsewhere = std::make_shared<NSView>();
    stranger = child->leftAnchor().constraintEqualToAnchor(elsewhere->leftAnchor());
    stranger->setActive(true);
    child->layoutSubtreeIfNeeded();
  });
  EXPECT_FALSE(width->isActive());
  EXPECT_FALSE(stranger->isActive());
  EXPECT_TRUE(left->isActive());
  EXPECT_EQ(child->frame(), NSMakeRect(25, 2, 70, 4));
}

TEST_F(LayoutTest, ChangesAnimateOnlyInsideAGroupThroughTheAnimatorOrImplicitly) {
  struct Case {
    const char* name;
    bool inGroup;
    bool implicit;
    bool throughAnimator;
    bool animates;
  };
  const Case cases[] = {
      {"animator in a group", true, false, true, true},
      {"implicit in a group", true, true, false, true},
      {"direct in a group", true, false, false, false},
      {"animator outside a group", false, false, true, false},
  };
  // Grows by 10 for each case, to 20, 30, 40 and 50, so that frame and border really change each
  // time and there is something to animate.
  CGFloat width = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    width += 10;
    act([&] {
      auto changes = [&] {
        child->widthAnchor().constraintEqualToConstant(width)->setActive(true);
        // The view needs its layer before the border can be set on it.
        child->setWantsLayer(true);
        if (c.throughAnimator) {
          child->animator().layoutSubtreeIfNeeded();
          child->animator().layer()->setBorderWidth(width);
        } else {
          child->layoutSubtreeIfNeeded();
          child->layer()->setBorderWidth(width);
        }
      };
      // Outside a group the same changes run directly, with no context to give them a duration.
      if (!c.inGroup) return changes();
      NSAnimationContext::runAnimationGroup([&](NSAnimationContext& context) {
        context.setDuration(0.5);
        context.setAllowsImplicitAnimation(c.implicit);
        changes();
      });
    });
    // The model takes the target at once.
    EXPECT_EQ(child->frame().size.width, width);
    EXPECT_EQ(child->layer()->borderWidth(), width);
    auto running = sim::runningAnimations();
    // Both changes are expected in the first running animation: one group gathers the view's frame
    // and the layer's border. The check for an empty list comes first because front() needs an
    // element.
    const bool animated = !running.empty() && running.front().animates(child, "frame") &&
                          running.front().animates(child->layer(), "borderWidth");
    EXPECT_EQ(animated, c.animates);
    world->wait(0.5);
    EXPECT_TRUE(sim::runningAnimations().empty());
    // Removes this case's width so that it does not compete with the next one. It is the child's
    // only constraint, as each round takes its own away again.
    act([&] { child->constraints().front()->setActive(false); });
  }
}

TEST_F(LayoutTest, CompletionRunsOnceWhenTheGroupsDurationIsOver) {
  int completions = 0;
  act([&] {
    // The group changes nothing, so the moment of completion depends on its duration alone.
    NSAnimationContext::runAnimationGroup(
        [](NSAnimationContext& context) { context.setDuration(0.4); }, [&] { ++completions; });
  });
  // The waits add up: at 0.399 s the group is a millisecond short of its 0.4 s, and the next wait
  // reaches it exactly. The last one shows that the completion does not repeat.
  world->wait(0.399);
  EXPECT_EQ(completions, 0);
  world->wait(0.001);
  EXPECT_EQ(completions, 1);
  world->wait(1);
  EXPECT_EQ(completions, 1);
}

}  // namespace
