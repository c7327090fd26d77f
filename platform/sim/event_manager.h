#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/carbon_events.h"
#include "platform/model/carbon_events.h"
#include "platform/model/hot_key_events.h"
#include "platform/sim/keyboard.h"

namespace mac {

// A registration of the app's with the event manager.
struct OpaqueEventHotKeyRef {
  mac::UInt32 keyCode;
  mac::UInt32 modifiers;
  mac::EventHotKeyID hotKeyID;
  bool registered = true;
};

}  // namespace mac

namespace sim {

class World;

// The Carbon event manager of the simulated Mac. The combinations other applications hold belong
// to the world; the app's registrations and handlers end with its process.
class EventManager {
 public:
  // Reads "reservedHotKeys", a list of combinations such as "ctrl+cmd+p"; throws
  // std::invalid_argument naming an entry that is not one.
  explicit EventManager(const nlohmann::json& description);

  // Another application takes hold of the combination.
  void reserve(const KeyStroke& stroke);
  bool heldByAnotherApp(mac::UInt32 keyCode, mac::UInt32 carbonModifiers) const;

 private:
  std::vector<std::pair<mac::UInt32, mac::UInt32>> reserved_;  // key code, Carbon modifier mask
};

// What the event manager keeps for the app's process.
struct EventManagerProcessState {
  std::vector<mac::EventHotKeyRef> hotKeys;  // registered, oldest first
  model::EventHandlers eventHandlers;
};

// The app's hotkeys in the order of their ids; none when the app is not running.
std::vector<model::RegisteredHotKey> registeredHotKeys(World& world);
// How many event handlers the app has installed.
std::size_t installedEventHandlerCount(World& world);

// Sends a hotkey event of `kind` to the app's handlers, newest first, until one handles it, and
// gives the last handler's status (eventNotHandledErr when no handler takes it). Without a
// hotKeyID the event lacks its direct object. Acts on the app's main thread.
mac::OSStatus deliverHotKeyEvent(World& world, std::optional<mac::EventHotKeyID> hotKeyID,
                                 mac::UInt32 kind);

// On the main thread: a press and a release of the app's hotkey with that combination; false when
// the app holds none.
bool sendHotKeyPress(World& world, mac::UInt32 keyCode, mac::UInt32 carbonModifiers);

// The app's hotkeys for the console's `state`, in id order.
nlohmann::json hotKeysState(World& world);

}  // namespace sim
