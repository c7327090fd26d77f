#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/event_modifier_flags.h"
#include "platform/model/keyboard_vocabulary.h"
#include "platform/responder.h"

namespace sim {

class World;

// One key pressed with modifiers held, on the simulated Mac's US ANSI keyboard, in the
// keyboard vocabulary the hosts share.
using KeyStroke = model::KeyStroke;
using model::carbonModifiers;
using model::parseKeyStroke;

// Where a key press went.
enum class KeyPressOutcome {
  hotKey,     // a hotkey the app registered took it
  otherApp,   // another application holds that combination
  keyWindow,  // the key window's responder got it as a key-down event
  dropped,    // nobody takes it: no key window, or a modifier key alone
};

// The user presses and releases the key: a hotkey that holds the combination gets it first,
// otherwise the key window gets a key-down event with the characters a Mac gives.
KeyPressOutcome pressKey(World& world, const KeyStroke& stroke);

// The responder that takes key presses no hotkey holds: the app's key window. Set by whoever
// makes a window key; ends with the app's process. Empty, or giving nullptr: no key window.
using KeyWindowResponder = std::function<std::shared_ptr<mac::NSResponder>()>;
KeyWindowResponder& keyWindowResponder(World& world);

}  // namespace sim
