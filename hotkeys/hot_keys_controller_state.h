#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "hotkeys/hot_keys_controller.h"

// The hotkey registry's process-wide state.
struct HotKeysControllerState {
  std::unordered_map<std::uint32_t, HotKeysController::HotKeyBox> hotKeys;
  std::uint32_t lastHotKeyID = 0;
  mac::EventHandlerRef eventHandler;
  // Tells the user that a combination was refused; set by the application at start-up.
  std::function<void()> reportRefusal;
};

// Where the application keeps the registry's state, with its other process-wide globals.
HotKeysControllerState& hotKeysControllerState();
