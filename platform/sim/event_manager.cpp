/*
 * Holds the key combinations that other applications have taken, and delivers hotkey events to the
 * app's handlers. Reservations belong to the EventManager object; the app's registrations and
 * handlers are looked up in its process state on each call, so without a running app the functions
 * report nothing or deliver nothing.
 */
#include "platform/sim/event_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {
EventManager::EventManager(const nlohmann::json& description) {
  auto entries = description.find("reservedHotKeys");
  if (entries == description.end()) return;
  if (!entries->is_array()) throw std::invalid_argument("reservedHotKeys: not a list");
  for (const auto& entry : *entries) {
    std::string error;
    // An entry that is not a string skips the parser and leaves `error` empty, which selects the
    // general message below.
    auto stroke =
        entry.is_string() ? parseKeyStroke(entry.get<std::string>(), error) : std::nullopt;
    if (!stroke) {
      throw std::invalid_argument("reservedHotKeys: " + entry.dump() + ": " +
                                  (error.empty() ? "not a key combination" : error));
    }
    reserve(*stroke);
  }
}

void EventManager::reserve(const KeyStroke& stroke) {
  // Stored with the Carbon mask, the form in which RegisterEventHotKey asks, so that
  // heldByAnotherApp can compare for equality.
  reserved_.emplace_back(stroke.keyCode, carbonModifiers(stroke.modifierFlags));
}

bool EventManager::heldByAnotherApp(UInt32 keyCode, UInt32 carbonModifiers) const {
  return std::find(reserved_.begin(), reserved_.end(), std::pair(keyCode, carbonModifiers)) !=
         reserved_.end();
}

std::vector<model::RegisteredHotKey> registeredHotKeys(World& world) {
  std::vector<model::RegisteredHotKey> hotKeys;
  if (!world.appRunning()) return hotKeys;
  for (const auto& hotKey : world.process().state<EventManagerProcessState>().hotKeys) {
    hotKeys.push_back({hotKey->hotKeyID, hotKey->keyCode, hotKey->modifiers});
  }
  return model::inIdOrder(std::move(hotKeys));
}

std::size_t installedEventHandlerCount(World& world) {
  if (!world.appRunning()) return 0;
  return world.process().state<EventManagerProcessState>().eventHandlers.handlers.size();
}

OSStatus deliverHotKeyEvent(World& world, std::optional<EventHotKeyID> hotKeyID, UInt32 kind) {
  OSStatus status = eventNotHandledErr;
  if (!world.appRunning()) return status;
  world.act([&] {
    status = model::dispatchHotKeyEvent(
        world.process().state<EventManagerProcessState>().eventHandlers, hotKeyID, kind);
  });
  return status;
}

// Unlike deliverHotKeyEvent, this does not enter World::act itself. True means that the hotkey was
// found, whatever the handlers returned.
bool sendHotKeyPress(World& world, UInt32 keyCode, UInt32 carbonModifiers) {
  if (!world.appRunning()) return false;
  auto& process = world.process().state<EventManagerProcessState>();
  auto found =
      std::find_if(process.hotKeys.begin(), process.hotKeys.end(), [&](const auto& hotKey) {
        return hotKey->keyCode == keyCode && hotKey->modifiers == carbonModifiers;
      });
  if (found == process.hotKeys.end()) return false;
  // A copy of the handle, because a handler may unregister the hotkey: that erases the list
  // element `found` points to, while `registered` must still be readable after the press.
  const EventHotKeyRef hotKey = *found;
  model::dispatchHotKeyEvent(process.eventHandlers, hotKey->hotKeyID, kEventHotKeyPressed);
  // The press may have unregistered the hotkey; its release then goes nowhere.
  if (hotKey->registered)
    model::dispatchHotKeyEvent(process.eventHandlers, hotKey->hotKeyID, kEventHotKeyReleased);
  return true;
}

nlohmann::json hotKeysState(World& world) {
  return model::hotKeysState(registeredHotKeys(world));
}

}  // namespace sim
