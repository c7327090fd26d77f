#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/carbon_events.h"
#include "platform/uuid.h"

class HotKey;

// The process-wide hotkey registry: registers each HotKey with the system under a numeric id,
// installs the one event handler of the process and routes every hotkey event to its HotKey.
// Never instantiated; its state lives where hotKeysControllerState() keeps it.
class HotKeysController {
 public:
  HotKeysController() = delete;

  // The registry's record of one registered HotKey.
  class HotKeyBox {
   public:
    mac::UUID identifier;
    // The registry never keeps a HotKey alive.
    std::weak_ptr<HotKey> hotKey;
    // The key in hotKeys and the id half of the Carbon hotkey id.
    std::uint32_t carbonHotKeyID = 0;
    // Null until the system has accepted the registration.
    mac::EventHotKeyRef carbonEventHotKey;
  };

  // Marks the hotkey ids of this application.
  static constexpr mac::OSType signature = mac::fourCharCode("Tmbl");

  static const std::unordered_map<std::uint32_t, HotKeyBox>& hotKeys();
  // The id handed out last; ids are never reused.
  static std::uint32_t lastHotKeyID();
  // Null until the first registration succeeds; never removed.
  static const mac::EventHandlerRef& eventHandler();

  // `register` is a C++ keyword, hence the underscore. Registering a hotkey the registry holds
  // does nothing; a refusal by the system shows the key-combination alert.
  static void register_(const std::shared_ptr<HotKey>& hotKey);
  // Does nothing for a hotkey the registry does not hold.
  static void unregister(const HotKey& hotKey);

  static const HotKeyBox* boxForHotKey(const HotKey& hotKey);
  // The live HotKey registered under `id`; a dead one's entry is removed.
  static std::shared_ptr<HotKey> hotKeyWithID(std::uint32_t id);

  // What the registry does when the system refuses a combination (the application shows its
  // key-combination alert); nothing until it is set.
  static void setRefusalHandler(std::function<void()> handler);

  static void installEventHandlerIfNeeded();
  // The body of the installed event handler.
  static mac::OSStatus handleHotKeyEvent(mac::EventRef event);
};
