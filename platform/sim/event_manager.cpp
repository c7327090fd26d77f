/*
 * Simulates hotkeys as the Carbon event manager handles them: combinations held by other apps,
 * those the app registered, and key events sent to its handlers. Reserved combinations come from
 * the world's description and belong to EventManager, while hotkeys and handlers live in the
 * running process's state. Functions that read that state check appRunning first and otherwise
 * return an empty or negative result.
 */
#include "platform/sim/event_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/sim/process.h"
#include "platform/sim/world.h"

using namespace mac;

namespace sim {
EventManager::EventManager(const nlohmann::json& description) {
  auto entries = description.find("reservedHotKeys");
  // A missing list reserves nothing, but a list with a bad entry throws and so stops construction.
  if (entries == description.end()) return;
  if (!entries->is_array()) throw std::invalid_argument("reservedHotKeys: not a list");
  for (const auto& entry : *entries) {
    std::string error;
    auto stroke =
        entry.is_string() ? parseKeyStroke(entry.get<std::string>(), error) : std::nullopt;
    if (!stroke) {
      // An entry that is not a string skips the parser and leaves error empty, hence the general
      // text.
      throw std::invalid_argument("reservedHotKeys: " + entry.dump() + ": " +
                                  (error.empty() ? "not a key combination" : error));
    }
    reserve(*stroke);
  }
}

void EventManager::reserve(const KeyStroke& stroke) {
  // Flags are stored in Carbon's form, the one heldByAnotherApp is asked with.
  reserved_.emplace_back(stroke.keyCode, carbonModifiers(stroke.modifierFlags));
}

bool EventManager::heldByAnotherApp(UInt32 keyCode, UInt32 carbonModifiers) const {
  return std::find(reserved_.begin(), reserved_.end(), std::pair(keyCode, carbonModifiers)) !=
         reserved_.end();
}

std::vector<RegisteredHotKey> registeredHotKeys(World& world) {
  std::vector<RegisteredHotKey> hotKeys;
  if (!world.appRunning()) return hotKeys;
  for (const auto& hotKey : world.process().state<EventManagerProcessState>().hotKeys) {
    hotKeys.push_back({hotKey->hotKeyID, hotKey->keyCode, hotKey->modifiers});
  }
  // Ordered by id, then signature, so the listing does not follow the order of registration.
  std::sort(hotKeys.begin(), hotKeys.end(), [](const auto& left, const auto& right) {
    return std::pair(left.hotKeyID.id, left.hotKeyID.signature) <
           std::pair(right.hotKeyID.id, right.hotKeyID.signature);
  });
  return hotKeys;
}

std::size_t installedEventHandlerCount(World& world) {
  if (!world.appRunning()) return 0;
  return world.process().state<EventManagerProcessState>().eventHandlers.handlers.size();
}

OSStatus deliverHotKeyEvent(World& world, std::optional<EventHotKeyID> hotKeyID, UInt32 kind) {
  // This status is also the answer when no app is running, so callers cannot tell that case from
  // an event no handler took.
  OSStatus status = eventNotHandledErr;
  if (!world.appRunning()) return status;
  world.act([&] {
    OpaqueEventRef event{kEventClassKeyboard, kind, hotKeyID};
    status = model::dispatchEvent(world.process().state<EventManagerProcessState>().eventHandlers,
                                  event);
  });
  return status;
}

bool sendHotKeyPress(World& world, UInt32 keyCode, UInt32 carbonModifiers) {
  if (!world.appRunning()) return false;
  auto& process = world.process().state<EventManagerProcessState>();
  auto found =
      std::find_if(process.hotKeys.begin(), process.hotKeys.end(), [&](const auto& hotKey) {
        return hotKey->keyCode == keyCode && hotKey->modifiers == carbonModifiers;
      });
  if (found == process.hotKeys.end()) return false;
  // Copied out of the list because the press handler may unregister the hotkey and so invalidate
  // the iterator. The registered flag is read afterwards, so the object must outlive its
  // registration.
  const EventHotKeyRef hotKey = *found;
  OpaqueEventRef pressed{kEventClassKeyboard, kEventHotKeyPressed, hotKey->hotKeyID};
  model::dispatchEvent(process.eventHandlers, pressed);
  // The press may have unregistered the hotkey; its release then goes nowhere.
  if (hotKey->registered) {
    OpaqueEventRef released{kEventClassKeyboard, kEventHotKeyReleased, hotKey->hotKeyID};
    model::dispatchEvent(process.eventHandlers, released);
  }
  // True means the combination was registered, whatever the handlers returned.
  return true;
}

nlohmann::json hotKeysState(World& world) {
  nlohmann::json hotKeys = nlohmann::json::array();
  for (const RegisteredHotKey& hotKey : registeredHotKeys(world)) {
    hotKeys.push_back(model::hotKeyJson(hotKey.hotKeyID, hotKey.keyCode, hotKey.modifiers));
  }
  return hotKeys;
}

}  // namespace sim
