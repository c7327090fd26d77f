/*
 * Delivers a simulated key press to one receiver at most. pressKey looks up the key, counts the
 * press as user activity, then tries the takers in order on the app's side. The key window's
 * responder comes from a function kept in the process's state, which other code sets through
 * keyWindowResponder.
 */
#include "platform/sim/keyboard.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/event.h"
#include "platform/model/application.h"
#include "platform/model/keyboard_vocabulary.h"
#include "platform/sim/event_manager.h"
#include "platform/sim/power_management.h"
#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {
namespace {

using model::charactersIgnoringModifiers;
using model::flagsOfKind;
using model::KeyboardKey;
using model::KeyKind;
using model::keyWithCode;

// Kept per process, so a new run of the app starts with an empty function.
struct KeyboardProcessState {
  KeyWindowResponder keyWindow;
};

// False when the app has no key window to take it.
bool sendKeyDown(World& world, const KeyboardKey& key, NSEventModifierFlags flags) {
  const KeyWindowResponder& keyWindow = keyWindowResponder(world);
  // Calling an empty std::function throws, so it is tested first; the function itself may still
  // give nullptr.
  auto responder = keyWindow ? keyWindow() : nullptr;
  if (!responder) return false;
  auto event = std::make_shared<NSEvent>(NSEventType::KeyDown, flags | flagsOfKind(key.kind),
                                         key.code, charactersIgnoringModifiers(key, flags));
  model::handleEvent(event, [&] { responder->keyDown(event); });
  return true;
}

}  // namespace

KeyPressOutcome pressKey(World& world, const KeyStroke& stroke) {
  const KeyboardKey* key = keyWithCode(stroke.keyCode);
  // A modifier key alone only changes the flags.
  if (!key || key->kind == KeyKind::modifier) return KeyPressOutcome::dropped;
  const std::uint32_t mask = carbonModifiers(stroke.modifierFlags);
  // Counted even when nobody takes the press, but a modifier alone or an unknown key code has
  // already returned.
  world.power().noteUserActivity(world.now());
  KeyPressOutcome outcome = KeyPressOutcome::dropped;
  world.act([&] {
    // The order is the priority: a combination held by the app's hotkey or by another application
    // never reaches the window.
    if (sendHotKeyPress(world, stroke.keyCode, mask)) {
      outcome = KeyPressOutcome::hotKey;
    } else if (world.eventManager().heldByAnotherApp(stroke.keyCode, mask)) {
      outcome = KeyPressOutcome::otherApp;
    } else if (world.appRunning() && sendKeyDown(world, *key, stroke.modifierFlags)) {
      outcome = KeyPressOutcome::keyWindow;
    }
  });
  return outcome;
}

KeyWindowResponder& keyWindowResponder(World& world) {
  return world.process().state<KeyboardProcessState>().keyWindow;
}

}  // namespace sim
