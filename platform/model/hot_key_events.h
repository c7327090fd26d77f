#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/model/carbon_events.h"

// What both hosts do with the app's hotkeys once a host has found which one went down or up.

namespace model {

// Sends the app's handlers a hotkey event of KIND (pressed or released) for the hotkey with
// that id; without one the event lacks its direct object. Gives dispatchEvent's status.
mac::OSStatus dispatchHotKeyEvent(EventHandlers& handlers,
                                  std::optional<mac::EventHotKeyID> hotKeyID, mac::UInt32 kind);

// A hotkey the app holds.
struct RegisteredHotKey {
  mac::EventHotKeyID hotKeyID;
  mac::UInt32 keyCode;
  mac::UInt32 modifiers;
};

// The hotkeys in the order of their ids (then of their signatures).
std::vector<RegisteredHotKey> inIdOrder(std::vector<RegisteredHotKey> hotKeys);

// The console's "hotkeys": each hotkey as hotKeyJson gives it, in id order.
nlohmann::json hotKeysState(std::vector<RegisteredHotKey> hotKeys);

}  // namespace model
