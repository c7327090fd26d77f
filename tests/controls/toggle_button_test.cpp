/*
 * Drives a CToggleButton in the simulated app and checks its geometry, colours and animations, and
 * the two ways it reports a change: the "toggle" notification and the callback. makeSwitch()
 * decodes a switch from JSON, lays it out and lets its animations finish; watch() then attaches an
 * observer and a callback that the fixture records. The tests act on the switch by simulated mouse
 * or by its setters inside world->act. They step the simulated clock with wait() to tell what
 * happens at once from what happens when the 0.3-second animation ends.
 */
#include "controls/c_toggle_button.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "common/settings_keys.h"
#include "platform/model/archive.h"
#include "platform/notification_center.h"
#include "platform/sim/animation_context.h"
#include "platform/sim/mouse.h"
#include "tests/support/app_world.h"
#include "tests/support/mac_printers.h"

using namespace mac;

namespace {

// Comes back as "index" in the notification. It must not be -1, with which the switch ignores
// clicks.
constexpr std::int64_t kTag = 7;

// Records every "toggle" and the state of the switch that its observer reads at that moment.
class ToggleObserver : public NSObject {
 public:
  // The observer holds the switch to read isOn() while the notification is being delivered; a read
  // after the click could not tell whether the state changed before or after the post.
  explicit ToggleObserver(std::shared_ptr<CToggleButton> button) : button_(std::move(button)) {
    exposeSelector("toggled:", [this](const Id& argument) {
      userInfos.push_back(*std::dynamic_pointer_cast<NSNotification>(argument)->userInfo());
      statesSeen.push_back(button_->isOn());
    });
  }

  std::vector<Value::Dictionary> userInfos;
  std::vector<bool> statesSeen;

 private:
  std::shared_ptr<CToggleButton> button_;
};

class ToggleButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { world->launchApp(); }

  // A switch decoded from an archive at (50, 10) in a 100 × 40 view, laid out, its animations
  // from the archived attributes over.
  std::shared_ptr<CToggleButton> makeSwitch(nlohmann::json attributes = nlohmann::json::object()) {
    // The 34 × 16 frame is the base of the numbers below. With the default outline of 2 the knob
    // is 16 - 2 × 2 = 12 wide and moves between x 2 and 34 - 2 - 12 = 20.
    const nlohmann::json archive = {{"class", "NSView"},
                                    {"frame", {0, 0, 100, 40}},
                                    {"subviews",
                                     {{{"class", "CToggleButton"},
                                       {"frame", {50, 10, 34, 16}},
                                       {"userDefinedAttributes", attributes}}}}};
    std::shared_ptr<CToggleButton> button;
    world->act([&] {
      model::ArchiveBuilder builder;
      // The fixture keeps the container, and with it the switch's superview, until the next
      // makeSwitch() replaces it; the returned pointer holds the switch alone.
      container_ =
          std::dynamic_pointer_cast<NSView>(builder.build(model::archivedObjectFromJson(archive)));
      button = std::dynamic_pointer_cast<CToggleButton>(container_->subviews().front());
      button->statetag = kTag;
      button->layoutSubtreeIfNeeded();
    });
    world->wait(1);
    return button;
  }

  // Observes "toggle" and records the callbacks of the switch from now on.
  std::shared_ptr<ToggleObserver> watch(const std::shared_ptr<CToggleButton>& button) {
    auto observer = std::make_shared<ToggleObserver>(button);
    world->act([&] {
      NSNotificationCenter::defaultCenter()->addObserver(observer, "toggled:", kNotificationToggle,
                                                         nullptr);
      // Attached only after makeSwitch() has waited, so a callback from decoding an archived isOn
      // is not recorded.
      button->callback = [this](bool isOn) { callbacks.push_back(isOn); };
    });
    return observer;
  }

  void setIsOn(const std::shared_ptr<CToggleButton>& button, bool isOn) {
    world->act([&] { button->setIsOn(isOn); });
  }

  AppWorld world;
  std::vector<bool> callbacks;

 private:
  std::shared_ptr<NSView> container_;
};

// The track shows its state through its border. When on, the border is 8 wide, half the track's
// height of 16, so its colour fills the whole track.
CGColorRef trackBorderColor(const CToggleButton& button) {
  return *button.backVw->layer()->borderColor();
}

TEST_F(ToggleButtonTest, WithStateTagMinusOneAClickChangesNothing) {
  auto button = makeSwitch();
  auto observer = watch(button);
  world->act([&] { button->statetag = -1; });

  sim::pressView(world.world(), button);
  // An enabled switch would stretch its knob to 15 at the press, so a width of 12 shows that the
  // press itself is ignored, not just the release.
  EXPECT_EQ(button->circle->frame().size.width, 12);
  EXPECT_TRUE(sim::runningAnimations().empty());
  sim::releaseView(world.world(), button);
  // Gives a late callback or notification the time to turn up before the checks that there was
  // none.
  world->wait(1);

  EXPECT_FALSE(button->isOn());
  EXPECT_EQ(button->circle->frame(), NSMakeRect(2, 2, 12, 12));
  EXPECT_TRUE(observer->userInfos.empty());
  EXPECT_TRUE(callbacks.empty());
}

TEST_F(ToggleButtonTest, AClickPostsToggleOnceWithTheNewStateAndCallsBackAtTheEnd) {
  for (bool initial : {false, true}) {
    SCOPED_TRACE(initial ? "from on" : "from off");
    // The list belongs to the fixture and outlives the switch of each round, so what the last
    // round recorded must go.
    callbacks.clear();
    auto button = makeSwitch({{"isOn", initial}});
    auto observer = watch(button);

    sim::clickView(world.world(), button);

    const Value::Dictionary expected = {{"isOn", Value(!initial)}, {"index", Value(kTag)}};
    // Whole lists are compared, so a second post would fail. No time has passed since the click:
    // the post is immediate and its observer already reads the new state, while the callback waits
    // for the animation.
    EXPECT_EQ(observer->userInfos, std::vector<Value::Dictionary>{expected});
    EXPECT_EQ(observer->statesSeen, std::vector<bool>{!initial});
    EXPECT_TRUE(callbacks.empty());
    world->wait(0.3);
    EXPECT_EQ(callbacks, std::vector<bool>{!initial});
    EXPECT_EQ(button->circle->frame(), NSMakeRect(!initial ? 20 : 2, 2, 12, 12));
  }
}

TEST_F(ToggleButtonTest, SettingIsOnFromCodeAnimatesPostsNothingAndCallsBackAfterTheAnimation) {
  struct Case {
    bool initial;
    bool assigned;
  };
  // The last case assigns the value the switch already has: it still animates and calls back.
  for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << c.initial << " set to " << c.assigned);
    callbacks.clear();
    auto button = makeSwitch({{"isOn", c.initial}});
    auto observer = watch(button);

    setIsOn(button, c.assigned);

    auto running = sim::runningAnimations();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_DOUBLE_EQ(running.front().duration, 0.3);
    EXPECT_FALSE(button->acceptsTouchEvents());
    // The two waits add up to exactly the duration of 0.3, so the callback and the return of touch
    // events are pinned to the animation's end and not a millisecond earlier.
    world->wait(0.299);
    EXPECT_TRUE(callbacks.empty());
    world->wait(0.001);
    EXPECT_EQ(callbacks, std::vector<bool>{c.assigned});
    EXPECT_TRUE(button->acceptsTouchEvents());
    EXPECT_TRUE(sim::runningAnimations().empty());
    EXPECT_TRUE(observer->userInfos.empty());
    EXPECT_EQ(button->isOn(), c.assigned);
  }
}

TEST_F(ToggleButtonTest, PressStretchesTheKnobAwayFromItsEnd) {
  // The knob grows from 12 to 15. On, it rests at x 20 with its right edge at 20 + 12 = 32, so the
  // stretched frame starts at 32 - 15 = 17.
  struct Case {
    bool isOn;
    NSRect stretched;
  };
  // On, the right edge stays at 32; off, the left edge stays at 2.
  for (const Case& c :
       {Case{false, NSMakeRect(2, 2, 15, 12)}, Case{true, NSMakeRect(17, 2, 15, 12)}}) {
    SCOPED_TRACE(c.isOn ? "on" : "off");
    auto button = makeSwitch({{"isOn", c.isOn}});

    sim::pressView(world.world(), button);
    EXPECT_EQ(button->circle->frame(), c.stretched);
    auto running = sim::runningAnimations();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_TRUE(running.front().animates(button->circle, "frame"));
    // The press only stretches the knob; the state changes at the release.
    EXPECT_EQ(button->isOn(), c.isOn);

    sim::releaseView(world.world(), button);
    // The release completes the click, so the knob goes to the other end. frame() gives the final
    // value at once, without waiting for the animation.
    EXPECT_EQ(button->circle->frame(), NSMakeRect(c.isOn ? 2 : 20, 2, 12, 12));
  }
}

TEST_F(ToggleButtonTest, DefaultLooks) {
  auto button = makeSwitch();
  EXPECT_EQ(button->frame(), NSMakeRect(50, 10, 34, 16));
  EXPECT_EQ(button->backVw->frame(), NSMakeRect(0, 0, 34, 16));
  EXPECT_EQ(button->circle->frame(), NSMakeRect(2, 2, 12, 12));

  const CALayer& track = *button->backVw->layer();
  EXPECT_EQ(track.backgroundColor(), NSColor::whiteColor().CGColor());
  EXPECT_EQ(track.borderColor(), NSColor::lightGrayColor().CGColor());
  EXPECT_EQ(track.borderWidth(), 2);
  EXPECT_FALSE(track.masksToBounds());
  const CALayer& knob = *button->circle->layer();
  EXPECT_EQ(knob.backgroundColor(), NSColor::whiteColor().CGColor());
  EXPECT_EQ(knob.borderColor(), NSColor::whiteColor().CGColor());
  EXPECT_EQ(knob.borderWidth(), 2);
  const NSShadow& shadow = *button->circle->shadow();
  EXPECT_EQ(shadow.shadowColor(), NSColor::blackColor().colorWithAlphaComponent(0.4));
  EXPECT_EQ(shadow.shadowOffset(), (NSSize{0, -2}));
  EXPECT_EQ(shadow.shadowBlurRadius(), 2);

  setIsOn(button, true);
  EXPECT_EQ(button->circle->frame(), NSMakeRect(20, 2, 12, 12));
  EXPECT_EQ(track.borderWidth(), 8);
}

TEST_F(ToggleButtonTest, GeometryFollowsOutlineWidthAndRadius) {
  struct Case {
    nlohmann::json attributes;
    CGFloat knobSide, offX, onX, trackRadius, knobRadius, radius;
  };
  // The knob's side is 16 less twice the outline, and its x when on is 34 less outline and side:
  // for an outline of 3, 10 and 34 - 3 - 10 = 21. A set radius goes to the track, and the knob
  // gets it less the outline, 6.5 - 3 = 3.5. With none set, the track takes half its height, 8,
  // and both the knob and radius() give half the knob's side.
  const Case cases[] = {
      {nlohmann::json::object(), 12, 2, 20, 8, 6, 6},
      {{{"radius", 5}}, 12, 2, 20, 5, 3, 5},
      {{{"outlineWidth", 3}}, 10, 3, 21, 8, 5, 5},
      {{{"outlineWidth", 3}, {"radius", 6.5}}, 10, 3, 21, 6.5, 3.5, 6.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes.dump());
    auto button = makeSwitch(c.attributes);
    const CGFloat knobY = (16 - c.knobSide) / 2;
    EXPECT_EQ(button->circle->frame(), NSMakeRect(c.offX, knobY, c.knobSide, c.knobSide));
    EXPECT_EQ(button->backVw->layer()->cornerRadius(), c.trackRadius);
    EXPECT_EQ(button->circle->layer()->cornerRadius(), c.knobRadius);
    EXPECT_EQ(button->radius(), c.radius);

    setIsOn(button, true);
    EXPECT_EQ(button->circle->frame(), NSMakeRect(c.onX, knobY, c.knobSide, c.knobSide));
    // The border of a switch that is on stays at 8 whatever the outline width, which counts only
    // while it is off.
    EXPECT_EQ(button->backVw->layer()->borderWidth(), 8);
  }
}

TEST_F(ToggleButtonTest, KnobBorderNeedsHasToggleBorder) {
  struct Case {
    nlohmann::json attributes;
    CGFloat border;
  };
  // A switch without attributes has a knob border of 2, as DefaultLooks checks, so the first case
  // shows the flag taking it away. The second shows that the flag wins over an explicit width.
  const Case cases[] = {
      {{{"hasToggleBorder", false}}, 0},
      {{{"hasToggleBorder", false}, {"toggleBorderWidth", 5}}, 0},
      {{{"hasToggleBorder", true}, {"toggleBorderWidth", 5}}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes.dump());
    auto button = makeSwitch(c.attributes);
    EXPECT_EQ(button->circle->layer()->borderWidth(), c.border);
  }
}

TEST_F(ToggleButtonTest, TrackColoursChangeOnlyForTheStateTheyBelongTo) {
  auto button = makeSwitch();
  // The fill colour belongs to the on state and the outline colour to the off state. Setting the
  // colour of the state not shown leaves the track as it is and appears after the next change.
  world->act([&] { button->setFillColor(NSColor::blueColor()); });
  EXPECT_EQ(trackBorderColor(*button), NSColor::lightGrayColor().CGColor());
  setIsOn(button, true);
  EXPECT_EQ(trackBorderColor(*button), NSColor::blueColor().CGColor());

  world->act([&] { button->setOutlineColor(NSColor::blackColor()); });
  EXPECT_EQ(trackBorderColor(*button), NSColor::blueColor().CGColor());
  setIsOn(button, false);
  EXPECT_EQ(trackBorderColor(*button), NSColor::blackColor().CGColor());
}

// The archive sets isOn before the attributes that refresh the switch: it stays shown as on.
TEST_F(ToggleButtonTest, ArchivedOnSwitchStaysOnThroughLaterAttributes) {
  auto button = makeSwitch({{"isOn", true},
                            {"fillColor", "#34C759"},
                            {"outlineColor", "blackColor"},
                            {"outlineWidth", 3},
                            {"radius", 7}});
  EXPECT_TRUE(button->isOn());
  // An outline of 3 gives a knob of 10, at x 21 when on; a refresh that fell back to off would put
  // it at x 3.
  EXPECT_EQ(button->circle->frame(), NSMakeRect(21, 3, 10, 10));
  EXPECT_EQ(trackBorderColor(*button), (CGColorRef{0x34 / 255.0, 0xC7 / 255.0, 0x59 / 255.0, 1}));
  EXPECT_EQ(button->backVw->layer()->borderWidth(), 8);
}

TEST_F(ToggleButtonTest, ArchivedAttributesNeedTheirTypes) {
  struct Case {
    const char* key;
    Value value;
    bool accepted;
  };
  // A number does not pass for a boolean, nor a text for a number. Colours are texts: a name such
  // as systemBlueColor, or # with six or eight hex digits. The order matters: the refused
  // fillColor 3 comes after the accepted one, so the last check also shows that a refusal keeps
  // the old value.
  const Case cases[] = {
      {"isOn", Value(true), true},
      {"isOn", Value("yes"), false},
      {"hasToggleBorder", Value(1), false},
      {"outlineWidth", Value(3), true},
      {"toggleBorderWidth", Value(2.5), true},
      {"radius", Value("big"), false},
      {"fillColor", Value("systemBlueColor"), true},
      {"toggleColor", Value("#ff000080"), true},
      {"backColor", Value("#12345"), false},
      {"outlineColor", Value("#GG0000"), false},
      {"outlineColor", Value("blue"), false},
      {"fillColor", Value(3), false},
      {"tintColor", Value("blueColor"), false},
  };
  auto button = makeSwitch();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.value.description());
    bool accepted = false;
    world->act([&] { accepted = button->setValueForKey(c.key, c.value); });
    EXPECT_EQ(accepted, c.accepted);
  }
  // The last two of the eight digits are the alpha: hex 80 is 128 of 255.
  EXPECT_EQ(button->toggleColor().CGColor(), (CGColorRef{1, 0, 0, 128 / 255.0}));
  EXPECT_EQ(button->fillColor(), NSColor::systemBlueColor());
}

}  // namespace
