#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hotkeys/key.h"
#include "platform/event_modifier_flags.h"

// The key of a key press, as the shortcut capture stores it.
struct CapturedKey {
  Key key;
  // The stored key text; loading it gives `key` back.
  std::string text;
};

// The key pressed and its text: the function keys as "f1" to "f20"; what the key typed when
// that names the key itself, so that stored shortcuts and their labels stay as they always
// were; any other key under a name of its own ("↑", "keypad1"). Nothing for a key no shortcut
// can name.
std::optional<CapturedKey> capturedKey(std::uint16_t keyCode, const std::string& characters);

// Whether the combination is not the user's to take: Command alone with a key the system and
// every app keep for it, or Shift alone with a key that types or edits text (an arrow, Return,
// Tab, Delete, Forward Delete, Home, End, Page Up, Page Down).
bool isReservedCombination(mac::NSEventModifierFlags flags, Key key, const std::string& characters);
