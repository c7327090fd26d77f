/*
 * Checks how hotkeys are registered with the simulated Carbon event manager, how events reach
 * their handlers, and what a refusal, a pause or a release leaves behind. Making a HotKey stores a
 * box for it in HotKeysController under the next id and asks the system for the combination;
 * pausing or destroying it takes the box out again. Tests send events from two sides: press() goes
 * through the simulated keyboard, while deliver() hands over an event with a chosen id and kind.
 * HeldHotKey, count(), idOf() and systemHolds() enter the app through world->act.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <vector>

#include "common/globals.h"
#include "hotkeys/hot_key.h"
#include "hotkeys/hot_keys_controller.h"
#include "hotkeys/hot_keys_controller_state.h"
#include "platform/carbon_events.h"
#include "platform/carbon_keys.h"
#include "platform/sim/alert.h"
#include "platform/sim/event_manager.h"
#include "platform/sim/keyboard.h"
#include "platform/sim/world.h"
#include "platform/sim/world_state.h"
#include "platform/uuid.h"
#include "tests/support/app_world.h"

using namespace mac;

namespace {

// "Tmbl" as a big-endian four-character code.
static_assert(HotKeysController::signature == 0x546D626C);
static_assert(kEventParamDirectObject == 0x2D2D2D2D && typeEventHotKeyID == 0x686B6964);

const KeyCombo controlCommandP(kVK_ANSI_P, controlKey | cmdKey);
const KeyCombo optionF5(kVK_F5, optionKey);

// A HotKey that the test thread holds; it is made and released on the app's main thread.
class HeldHotKey {
 public:
  HeldHotKey(sim::World& world, KeyCombo combo) : world_(world) {
    world_.act([&] { hotKey_ = HotKey::make(combo); });
  }
  // A test may have called release() already; resetting an empty pointer does nothing.
  ~HeldHotKey() { release(); }
  // A copy would share the hotkey and keep it registered after the other holder's release().
  HeldHotKey(const HeldHotKey&) = delete;
  HeldHotKey& operator=(const HeldHotKey&) = delete;

  void release() {
    world_.act([this] { hotKey_.reset(); });
  }
  HotKey* operator->() const { return hotKey_.get(); }
  HotKey& operator*() const { return *hotKey_; }

 private:
  // The world must outlive the holder, whose destructor still uses it. Holders are local to a test
  // body, so they go before the fixture's world.
  sim::World& world_;
  std::shared_ptr<HotKey> hotKey_;
};

struct Presses {
  int down = 0;
  int up = 0;
};

class HotKeyRegistry : public ::testing::Test {
 protected:
  // The app is launched here in the constructor, so a derived fixture has to pass its world
  // description up; by the time its own body runs, the app is already running.
  explicit HotKeyRegistry(nlohmann::json description = nlohmann::json::object())
      : world(std::move(description)) {
    world->launchApp();
  }

  // The key-combination alerts on screen; none is ever answered here.
  long alertsShown() {
    const auto& alerts = sim::shownAlerts(world.world());
    return std::ranges::count_if(alerts, [](const sim::ShownAlert& shown) {
      return shown.sheet && shown.alert->messageText() == "Please use a different key combination.";
    });
  }

  // Counts the presses and releases of the hotkey.
  void count(HeldHotKey& hotKey, Presses& presses) {
    // The handlers keep a reference to `presses`, which must stay alive for as long as events can
    // reach the hotkey.
    world->act([&] {
      hotKey->keyDownHandler = [&presses] { ++presses.down; };
      hotKey->keyUpHandler = [&presses] { ++presses.up; };
    });
  }

  // Empty when the registry has no box for the hotkey. A box alone does not mean that the system
  // accepted the combination; systemHolds() tells that.
  std::optional<std::uint32_t> idOf(const HotKey& hotKey) {
    std::optional<std::uint32_t> id;
    world->act([&] {
      if (auto* box = HotKeysController::boxForHotKey(hotKey)) id = box->carbonHotKeyID;
    });
    return id;
  }

  bool systemHolds(const HotKey& hotKey) {
    bool holds = false;
    world->act([&] {
      auto* box = HotKeysController::boxForHotKey(hotKey);
      // A box whose registration was refused stays in the registry with a null system handle.
      holds = box && box->carbonEventHotKey;
    });
    return holds;
  }

  // Skips the keyboard, so a test can send ids and kinds that no key press would produce. Without
  // an id the event lacks that parameter altogether.
  OSStatus deliver(std::optional<EventHotKeyID> hotKeyID, UInt32 kind = kEventHotKeyPressed) {
    return sim::deliverHotKeyEvent(world.world(), hotKeyID, kind);
  }

  sim::KeyPressOutcome press(const char* combo) {
    std::string error;
    auto stroke = sim::parseKeyStroke(combo, error);
    // A combination that does not parse fails the test here and counts as a dropped key, so the
    // caller can go on.
    EXPECT_TRUE(stroke) << error;
    return stroke ? sim::pressKey(world.world(), *stroke) : sim::KeyPressOutcome::dropped;
  }

  AppWorld world;
};

TEST_F(HotKeyRegistry, HandsOutIdsInOrderAndNeverReusesThem) {
  HeldHotKey first(world.world(), controlCommandP);
  HeldHotKey second(world.world(), optionF5);
  EXPECT_EQ(idOf(*first), 1u);
  EXPECT_EQ(idOf(*second), 2u);

  // Id 1 is free now, yet the next hotkey gets 3. With reuse, a late event for the released hotkey
  // would run the new one's handler.
  first.release();
  HeldHotKey third(world.world(), KeyCombo(Key::a, NSEventModifierFlagCommand));
  EXPECT_EQ(idOf(*third), 3u);

  // The second hotkey was made with Carbon's option modifier, 2048. The third was given the Cocoa
  // command flag and is listed with Carbon's 256, so the flags are converted on the way.
  EXPECT_EQ(sim::worldState(world.world())["hotkeys"], nlohmann::json::parse(R"([
    {"signature": "Tmbl", "id": 2, "keyCode": 96, "modifiers": 2048},
    {"signature": "Tmbl", "id": 3, "keyCode": 0, "modifiers": 256}
  ])"));
  EXPECT_EQ(alertsShown(), 0);
}

TEST_F(HotKeyRegistry, BuildsTheSameComboFromEachConstruction) {
  std::shared_ptr<HotKey> fromCodes, fromKey;
  world->act([&] {
    fromCodes = HotKey::make(kVK_ANSI_P, controlKey | cmdKey);
    // Caps Lock is dropped from the combination: the result still equals optionF5, which has the
    // option key alone.
    fromKey = HotKey::make(Key::f5, NSEventModifierFlagOption | NSEventModifierFlagCapsLock);
  });
  EXPECT_EQ(fromCodes->keyCombo, controlCommandP);
  EXPECT_EQ(fromKey->keyCombo, optionF5);
  EXPECT_FALSE(fromCodes->isPaused());
  EXPECT_FALSE(fromCodes->identifier == fromKey->identifier);
  // These two are not in a HeldHotKey, so they are released by hand inside act, where destroying
  // them takes them out of the registry.
  world->act([&] {
    fromCodes.reset();
    fromKey.reset();
  });
}

TEST_F(HotKeyRegistry, RunsTheHandlersOfEachEventAndRefusesTheRest) {
  HeldHotKey hotKey(world.world(), controlCommandP);
  Presses presses;
  count(hotKey, presses);
  const auto id = *idOf(*hotKey);

  struct Case {
    const char* what;
    std::optional<EventHotKeyID> hotKeyID;
    UInt32 kind;
    OSStatus status;
    Presses presses;
  };
  // One hotkey is registered, so id + 1 belongs to none. A wrong kind, signature or id leaves the
  // event unhandled, while an event with no id at all gives the error for a missing parameter.
  const Case cases[] = {
      {"pressed",
       EventHotKeyID{HotKeysController::signature, id},
       kEventHotKeyPressed,
       noErr,
       {1, 0}},
      {"released",
       EventHotKeyID{HotKeysController::signature, id},
       kEventHotKeyReleased,
       noErr,
       {0, 1}},
      {"another kind",
       EventHotKeyID{HotKeysController::signature, id},
       7,
       eventNotHandledErr,
       {0, 0}},
      {"foreign signature",
       EventHotKeyID{fourCharCode("Othr"), id},
       kEventHotKeyPressed,
       eventNotHandledErr,
       {0, 0}},
      {"unknown id",
       EventHotKeyID{HotKeysController::signature, id + 1},
       kEventHotKeyPressed,
       eventNotHandledErr,
       {0, 0}},
      {"no hotkey id", std::nullopt, kEventHotKeyPressed, eventParameterNotFoundErr, {0, 0}},
  };
  for (const Case& event : cases) {
    SCOPED_TRACE(event.what);
    // Cleared for each event, so the counts expected are those of one event and not a running
    // total.
    presses = {};
    EXPECT_EQ(deliver(event.hotKeyID, event.kind), event.status);
    EXPECT_EQ(presses.down, event.presses.down);
    EXPECT_EQ(presses.up, event.presses.up);
  }
}

TEST_F(HotKeyRegistry, LeavesAnEventWithoutItsHandlerUnhandled) {
  HeldHotKey hotKey(world.world(), controlCommandP);
  const EventHotKeyID hotKeyID{HotKeysController::signature, *idOf(*hotKey)};
  EXPECT_EQ(deliver(hotKeyID, kEventHotKeyPressed), eventNotHandledErr);

  // With only the release handler set, a press is still unhandled and a release is handled: the
  // status depends on the handler for that very kind.
  int ups = 0;
  world->act([&] { hotKey->keyUpHandler = [&ups] { ++ups; }; });
  EXPECT_EQ(deliver(hotKeyID, kEventHotKeyPressed), eventNotHandledErr);
  EXPECT_EQ(deliver(hotKeyID, kEventHotKeyReleased), noErr);
  EXPECT_EQ(ups, 1);
}

TEST_F(HotKeyRegistry, CallsTheHandlerCurrentAtEachPress) {
  HeldHotKey hotKey(world.world(), controlCommandP);
  int first = 0, second = 0;
  world->act([&] { hotKey->keyDownHandler = [&first] { ++first; }; });
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);
  // The handler is looked up when the event arrives, so replacing it takes effect without
  // registering again, and the old one is not called any more.
  world->act([&] { hotKey->keyDownHandler = [&second] { ++second; }; });
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(HotKeyRegistry, ADeadHotKeysEntryIsRemovedByItsEvent) {
  world->act([] {
    auto gone = HotKey::make(controlCommandP);
    HotKeysController::HotKeyBox box;
    // The box does not keep its hotkey alive, so the reset below destroys it although this copy
    // still refers to it.
    box.hotKey = gone;
    box.carbonHotKeyID = 99;
    gone.reset();  // unregisters its own box; the copy under 99 stays behind, dead
    hotKeysControllerState().hotKeys.emplace(99, box);
  });
  // The event finds the entry under 99, sees that its hotkey is gone, erases it and reports the
  // event as unhandled.
  EXPECT_EQ(deliver(EventHotKeyID{HotKeysController::signature, 99}), eventNotHandledErr);
  EXPECT_TRUE(HotKeysController::hotKeys().empty());
}

TEST_F(HotKeyRegistry, PausingUnregistersAndResumingRegistersUnderANewId) {
  HeldHotKey hotKey(world.world(), controlCommandP);
  Presses presses;
  count(hotKey, presses);

  // Resuming a hotkey that isn't paused must not register it again: both its id and the counter
  // stay at 1.
  world->act([&] { hotKey->setIsPaused(false); });
  EXPECT_EQ(idOf(*hotKey), 1u);
  EXPECT_EQ(HotKeysController::lastHotKeyID(), 1u);

  world->act([&] { hotKey->setIsPaused(true); });
  EXPECT_EQ(idOf(*hotKey), std::nullopt);
  EXPECT_TRUE(sim::registeredHotKeys(world.world()).empty());
  EXPECT_NE(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);
  // The old id no longer leads anywhere, so an event still under way when the hotkey is paused
  // runs nothing.
  EXPECT_EQ(deliver(EventHotKeyID{HotKeysController::signature, 1}), eventNotHandledErr);

  world->act([&] { hotKey->setIsPaused(false); });
  EXPECT_EQ(idOf(*hotKey), 2u);
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);
  EXPECT_EQ(presses.down, 1);
  EXPECT_EQ(presses.up, 1);

  // A paused hotkey that the registry is handed directly still ignores its events.
  world->act([&] {
    hotKey->setIsPaused(true);
    HotKeysController::register_(hotKey->shared_from_this());
  });
  // The system has the combination again and reports a hotkey press, but the counts stay at 1
  // because the pause is checked at the event too.
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);
  EXPECT_EQ(presses.down, 1);
  EXPECT_EQ(presses.up, 1);
}

TEST_F(HotKeyRegistry, ASecondHotKeyWithTheSameComboIsRefusedAndTheFirstKeepsWorking) {
  HeldHotKey first(world.world(), controlCommandP);
  HeldHotKey second(world.world(), controlCommandP);
  Presses firstPresses, secondPresses;
  count(first, firstPresses);
  count(second, secondPresses);

  EXPECT_EQ(alertsShown(), 1);
  EXPECT_TRUE(systemHolds(*first));
  // The refused hotkey still gets a box and uses up id 2; it only lacks the system's handle.
  EXPECT_EQ(idOf(*second), 2u);
  EXPECT_FALSE(systemHolds(*second));

  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);
  EXPECT_EQ(firstPresses.down, 1);
  EXPECT_EQ(secondPresses.down, 0);

  // Releasing the refused one leaves the first one registered.
  second.release();
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);
  EXPECT_EQ(firstPresses.down, 2);
}

TEST_F(HotKeyRegistry, RefusesAnIdBeyondTheLastOneWithoutWrapping) {
  world->act([] {
    // One below the maximum of 4294967295, so the first hotkey takes the last id and the second
    // has none left. Wrapping to 0 would start handing out old ids again.
    hotKeysControllerState().lastHotKeyID = std::numeric_limits<std::uint32_t>::max() - 1;
  });
  HeldHotKey last(world.world(), controlCommandP);
  EXPECT_EQ(idOf(*last), std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(alertsShown(), 0);

  HeldHotKey beyond(world.world(), optionF5);
  EXPECT_EQ(alertsShown(), 1);
  // Unlike a refusal by the system, running out of ids leaves no box at all, and the hotkey that
  // holds the last id keeps working.
  EXPECT_EQ(idOf(*beyond), std::nullopt);
  EXPECT_EQ(HotKeysController::hotKeys().size(), 1u);
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::hotKey);
}

TEST_F(HotKeyRegistry, RegistrationsEndWithTheProcess) {
  HeldHotKey hotKey(world.world(), controlCommandP);
  // The hotkey object is still held by the test, but the new process starts with no registrations,
  // no event handler and a counter that begins at 1 again.
  world.relaunch();
  EXPECT_TRUE(sim::registeredHotKeys(world.world()).empty());
  EXPECT_EQ(sim::installedEventHandlerCount(world.world()), 0u);

  HeldHotKey next(world.world(), controlCommandP);
  EXPECT_EQ(idOf(*next), 1u);
  EXPECT_TRUE(systemHolds(*next));
}

// Starts the world with Control-Command-P taken by another application, so the first hotkey made
// for it is refused.
class HotKeyRegistryWithAShortcutHeldElsewhere : public HotKeyRegistry {
 protected:
  HotKeyRegistryWithAShortcutHeldElsewhere()
      : HotKeyRegistry({{"reservedHotKeys", nlohmann::json::array({"ctrl+cmd+p"})}}) {}
};

TEST_F(HotKeyRegistryWithAShortcutHeldElsewhere, KeepsTheRefusedBoxUntilTheHotKeyGoes) {
  HeldHotKey refused(world.world(), controlCommandP);
  EXPECT_EQ(alertsShown(), 1);
  EXPECT_EQ(idOf(*refused), 1u);
  EXPECT_FALSE(systemHolds(*refused));
  EXPECT_TRUE(sim::registeredHotKeys(world.world()).empty());
  // The key press goes to the application that holds the combination, not to the refused hotkey.
  EXPECT_EQ(press("ctrl+cmd+p"), sim::KeyPressOutcome::otherApp);

  refused.release();
  EXPECT_TRUE(HotKeysController::hotKeys().empty());
  // Releasing a refused hotkey empties the registry without raising a second alert.
  EXPECT_EQ(alertsShown(), 1);
}

TEST_F(HotKeyRegistryWithAShortcutHeldElsewhere, InstallsTheHandlerOnceAtTheFirstSuccess) {
  HeldHotKey refused(world.world(), controlCommandP);
  // The event handler is installed only once a registration succeeds, so refusals alone leave
  // none.
  EXPECT_EQ(sim::installedEventHandlerCount(world.world()), 0u);
  EXPECT_FALSE(HotKeysController::eventHandler());

  // A world action: another application takes hold of a second combination.
  std::string error;
  world->eventManager().reserve(*sim::parseKeyStroke("opt+f6", error));
  HeldHotKey alsoRefused(world.world(), KeyCombo(kVK_F6, optionKey));
  EXPECT_EQ(alertsShown(), 2);
  EXPECT_EQ(sim::installedEventHandlerCount(world.world()), 0u);

  {
    HeldHotKey accepted(world.world(), optionF5);
    HeldHotKey acceptedToo(world.world(), KeyCombo(kVK_F7, optionKey));
    EXPECT_EQ(sim::installedEventHandlerCount(world.world()), 1u);
  }
  refused.release();
  alsoRefused.release();
  EXPECT_TRUE(HotKeysController::hotKeys().empty());
  // Two successes installed one handler, and it stays after the last hotkey has gone, ready for
  // the next one.
  EXPECT_EQ(sim::installedEventHandlerCount(world.world()), 1u);
  EXPECT_TRUE(HotKeysController::eventHandler());
}

TEST(EventManager, RefusesReservedShortcutsThatAreNoCombinations) {
  // A text in place of the list, an unknown modifier in the second entry and a number in place of
  // a text: one bad entry refuses the whole description.
  const char* malformed[] = {
      R"({"reservedHotKeys": "ctrl+cmd+p"})",
      R"({"reservedHotKeys": ["ctrl+cmd+p", "hyper+q"]})",
      R"({"reservedHotKeys": [35]})",
  };
  for (const char* description : malformed) {
    EXPECT_THROW(sim::EventManager(nlohmann::json::parse(description)), std::invalid_argument)
        << description;
  }
  // Upper and lower case count the same in a reserved combination, but the modifiers must match
  // exactly: Command-P alone stays free.
  sim::EventManager events(nlohmann::json::parse(R"({"reservedHotKeys": ["Ctrl+Cmd+P"]})"));
  EXPECT_TRUE(events.heldByAnotherApp(kVK_ANSI_P, controlKey | cmdKey));
  EXPECT_FALSE(events.heldByAnotherApp(kVK_ANSI_P, cmdKey));
}

TEST(Uuid, IsRandomVersionFourAndEqualToItsCopiesOnly) {
  const UUID first, second;
  const UUID copy = first;
  EXPECT_TRUE(first == copy);
  EXPECT_FALSE(first == second);
  // The 4 that opens the third group is the version, and the 8, 9, A or B that opens the fourth is
  // the variant.
  EXPECT_TRUE(std::regex_match(
      first.uuidString(),
      std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));
}

}  // namespace
