#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/carbon_events.h"

// The event handlers of the Carbon event manager and the hotkey events they receive; a
// registration (OpaqueEventHotKeyRef, RegisterEventHotKey, UnregisterEventHotKey) is the host's.

namespace mac {

struct OpaqueEventHandlerRef {
  EventHandlerUPP handler;
  std::vector<EventTypeSpec> eventTypes;
  void* userData;
};

struct OpaqueEventTargetRef {};

// A hotkey event; one without a hotKeyID lacks its direct object.
struct OpaqueEventRef {
  OSType eventClass = kEventClassKeyboard;
  UInt32 eventKind = kEventHotKeyPressed;
  std::optional<EventHotKeyID> hotKeyID;
};

}  // namespace mac

namespace model {

// The app's event dispatcher target and the handlers installed on it, oldest first.
struct EventHandlers {
  mac::OpaqueEventTargetRef dispatcherTarget;
  std::vector<mac::EventHandlerRef> handlers;
};

// Sends the event to the handlers that take its class and kind, newest first, until one does
// not pass it on; gives that handler's status, eventNotHandledErr when none takes it. There is
// no handler chain to hand on to, so the call reference is null.
mac::OSStatus dispatchEvent(EventHandlers& handlers, mac::OpaqueEventRef& event);

// One registered hotkey as the console's "hotkeys" lists it: its signature as four characters,
// its id, its key code and its modifiers.
nlohmann::json hotKeyJson(const mac::EventHotKeyID& hotKeyID, mac::UInt32 keyCode,
                          mac::UInt32 modifiers);

}  // namespace model
