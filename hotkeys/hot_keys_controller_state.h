#pragma once

#include <cstdint>
#include <unordered_map>

#include "hotkeys/hot_keys_controller.h"

// The hotkey registry's process-wide state, kept with the app's globals.
struct HotKeysControllerState {
  std::unordered_map<std::uint32_t, HotKeysController::HotKeyBox> hotKeys;
  std::uint32_t lastHotKeyID = 0;
  mac::EventHandlerRef eventHandler;
};
